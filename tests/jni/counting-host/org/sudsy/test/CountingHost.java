package org.sudsy.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** A host that keeps only weak references to the messages it got, to see what else holds them. */
public final class CountingHost {
    private static final List<WeakReference<String>> received = new ArrayList<>();

    private CountingHost() {}

    public static void receive(String json) {
        received.add(new WeakReference<>(json));
    }

    public static int receivedCount() {
        return received.size();
    }

    /** How many of the messages are still reachable once the collector has run: held by native code. */
    public static int stillHeld() {
        int held = received.size();
        for (int i = 0; i < 10 && held > 0; ++i) {
            System.gc();
            held = 0;
            for (WeakReference<String> r : received) {
                if (r.get() != null) ++held;
            }
        }
        return held;
    }
}
