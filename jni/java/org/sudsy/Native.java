package org.sudsy;

/**
 * The game's native side, as a phone host drives it. The game runs on the drawing thread: the one
 * that called surfaceCreated, with the GL ES 2 context current. receive, the touches,
 * enterBackground and enterForeground may come from any thread (an advert's or a dialog's
 * callback on the UI thread): from another one they run at the start of the drawing thread's next
 * frame, in the order they came. surfaceCreated, frame and shutdown from another thread are
 * refused with a log line. The game's outgoing messages arrive on the drawing thread, inside these
 * calls, at the static method receive(String) of org.sudsy.Host; its warnings and errors at its
 * static log(String), when it has one.
 */
public final class Native {
    static {
        System.loadLibrary("sudsy-jni");
    }

    private Native() {}

    /**
     * The game's folders, before the first surfaceCreated: pictures and sounds are read from
     * resources (the app's unpacked assets; a sibling folder named like it with "-hd" appended
     * holds the tall screens' pictures), settings, kept shaders and the game's pictures are written
     * into writable (the app's files folder, made when missing). Nothing else tells the library
     * where its files are. A folder that cannot be read or written gets one log line and the game
     * plays on with placeholders and default settings; null leaves that folder as it was.
     */
    public static native void setFolders(String resources, String writable);

    /**
     * The language of the words grown-ups read (the save box, the restart question), before the
     * first surfaceCreated: a BCP 47 tag such as "pt-BR" (Locale.toLanguageTag()), or several, most
     * wanted first, separated by commas (LocaleList.toLanguageTags()). A region the game lacks takes
     * its language's words, a language it lacks English.
     */
    public static native void setLanguage(String tags);

    /** The GL surface exists, width x height pixels: starts the game once; later calls change nothing. */
    public static native void surfaceCreated(int width, int height);

    /** One frame of that many seconds: runs the game and draws it. Call once per vsync. */
    public static native void frame(float seconds);

    /** The finger in surface pixels, origin at the top-left; handled at the start of the next frame. */
    public static native void touchDown(float x, float y);

    public static native void touchMove(float x, float y);

    public static native void touchUp(float x, float y);

    /** The system took the touch away: the game drops what the finger was doing. */
    public static native void touchCancel();

    /** One JSON message from the host (an answer to one of the game's). The text ends at a NUL character. */
    public static native void receive(String json);

    /** The app is paused: music, effects and the running scene stop, settings are saved. */
    public static native void enterBackground();

    /** The app is resumed: everything enterBackground stopped goes on. */
    public static native void enterForeground();

    /** Ends the game: saves settings and drops every scene. A later surfaceCreated starts anew. */
    public static native void shutdown();
}
