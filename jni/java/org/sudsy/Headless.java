package org.sudsy;

/**
 * For hosts without a GL surface of their own (tests, a JVM on a desktop): an offscreen context,
 * screenshots, and what is needed to watch the game without a phone. Only from the drawing thread.
 */
public final class Headless {
    static {
        System.loadLibrary("sudsy-jni");
    }

    private Headless() {}

    /** Makes an offscreen GL ES 2 context current on this thread, before Native.surfaceCreated. */
    public static native boolean makeContext(int width, int height);

    /** Draws the running scene now and writes it as a PNG. */
    public static native boolean screenshot(String pngPath);

    /** Draws only every nth frame: 1 every frame (the default), 0 never (only for screenshots). */
    public static native void drawEveryNthFrame(int n);

    /** Game time in seconds: the sum of every frame's seconds so far. */
    public static native double gameTime();

    /** Plays no sound from now on but writes each audio call as a line to that file ("T music FILE", ...). */
    public static native boolean recordSounds(String logPath);

    /** Writes the game's log lines to that file as well as to stderr; null writes to stderr only. */
    public static native boolean logTo(String logPath);
}
