package org.sudsy;

/** A host class whose receive takes no String: the library must find no method to call. */
public final class Host {
    private Host() {}

    public static void receive(int ignored) {}
}
