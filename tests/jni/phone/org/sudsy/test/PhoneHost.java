package org.sudsy.test;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import org.sudsy.Native;

/**
 * A phone host without the phone: 1/60 s frames and touches through org.sudsy.Native, and the
 * answers a phone host gives (as host/HostPolicy.cpp does), handed back through Native.receive at
 * the start of a later frame, never from inside the game's own call.
 */
public final class PhoneHost {
    public static final int WIDTH = 640;
    public static final int HEIGHT = 960;
    public static final int BANNER = 96;
    public static final int INTERSTITIAL_FRAMES = 120;

    /** Every message org.sudsy.Host.receive got, in order. */
    public static final List<String> messages = new ArrayList<>();
    /** Every line org.sudsy.Host.log got, from whichever thread logged it. */
    public static final List<String> logLines = Collections.synchronizedList(new ArrayList<>());
    /** Whether the banner and interstitial requests are answered. */
    public static boolean answering = true;
    /** Whether Host.receive throws after taking a message. */
    public static boolean throwing = false;

    private static final float FRAME = 1f / 60;
    private static final List<Object[]> replies = new ArrayList<>(); // {due frame, text}
    private static int frame = 0;

    private PhoneHost() {}

    /** Called by org.sudsy.Host.receive, on the drawing thread inside a Native call. */
    public static void onMessage(String json) {
        messages.add(json);
        String name = name(json);
        if (answering && name.equals("loadAdMobBanner")) {
            reply(0, "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\""
                    + BANNER + "\"}}");
        }
        if (answering && name.equals("loadAdMobInterstitial")) {
            reply(INTERSTITIAL_FRAMES, "{\"calling_method_name\":\"returnFromAD\"}");
        }
        if (throwing) throw new IllegalStateException("the test host refuses " + name);
    }

    /** The calling_method_name of a message, or "". */
    public static String name(String json) {
        String key = "\"calling_method_name\":\"";
        int at = json.indexOf(key);
        if (at < 0) return "";
        at += key.length();
        return json.substring(at, json.indexOf('"', at));
    }

    /** The names of every message so far. */
    public static List<String> names() {
        List<String> out = new ArrayList<>();
        for (String m : messages) out.add(name(m));
        return out;
    }

    private static void reply(int inFrames, String text) {
        replies.add(new Object[] {frame + inFrames, text});
    }

    /** One vsync: the answers that are due, then the game's frame. */
    public static void frame() {
        List<Object[]> due = new ArrayList<>();
        for (Object[] r : replies) {
            if ((Integer) r[0] <= frame) due.add(r);
        }
        replies.removeAll(due);
        for (Object[] r : due) Native.receive((String) r[1]);
        Native.frame(FRAME);
        ++frame;
    }

    public static void advance(double seconds) {
        for (long i = 0, n = Math.round(seconds * 60); i < n; ++i) frame();
    }

    /** A tap at a point with the origin at the bottom-left, as the C++ play scripts give it. */
    public static void tap(float x, float y) {
        Native.touchDown(x, HEIGHT - y);
        frame();
        Native.touchUp(x, HEIGHT - y);
        frame();
    }
}
