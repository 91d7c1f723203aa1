package org.sudsy;

/** The test phone's host class: the library hands every outgoing message to receive. */
public final class Host {
    private Host() {}

    public static void receive(String json) {
        org.sudsy.test.PhoneHost.onMessage(json);
    }
}
