package org.sudsy;

/** The test phone's host class: the library hands every outgoing message to receive, every warning to log. */
public final class Host {
    private Host() {}

    public static void receive(String json) {
        org.sudsy.test.PhoneHost.onMessage(json);
    }

    /** The game's warnings and errors, as a phone's log would take them. */
    public static void log(String line) {
        org.sudsy.test.PhoneHost.logLines.add(line);
    }
}
