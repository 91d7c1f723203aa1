package org.sudsy.test;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;
import java.util.concurrent.Semaphore;
import java.util.concurrent.atomic.AtomicBoolean;
import org.sudsy.Headless;
import org.sudsy.Native;

/**
 * The game played through libsudsy-jni in a real Java VM. One scenario per run, named by the
 * first argument; a fresh directory per run ($SUDSY_TEST_DIR) takes the log, the recorded sounds,
 * the screenshots and the game's writable folder data/, given as a phone app gives it, with the
 * built resources (the system property sudsy.resources), through Native.setFolders. Any failed
 * check ends the run with an error.
 */
public final class JniTest {
    private static Path dir;
    private static String resources;
    private static Path writable;

    private JniTest() {}

    public static void main(String[] args) throws IOException, InterruptedException {
        dir = Paths.get(System.getenv("SUDSY_TEST_DIR"));
        resources = System.getProperty("sudsy.resources");
        writable = dir.resolve("data");
        switch (args[0]) {
            case "play": play(); break;
            case "host-throws": hostThrows(); break;
            case "host-missing": hostMissing(args[1]); break;
            case "lifecycle": lifecycle(); break;
            case "strings": strings(); break;
            case "folders": folders(); break;
            case "folders-missing": foldersMissing(); break;
            case "threads": threads(); break;
            case "host-log": hostLog(); break;
            default: throw new IllegalArgumentException("no scenario " + args[0]);
        }
        Native.shutdown();
        // The settings went where setFolders said, nothing where the desktop's variables point.
        if (!args[0].equals("folders-missing")) {
            check(Files.isRegularFile(writable.resolve("settings.json")), "settings.json in the writable folder");
        }
        check(!Files.exists(dir.resolve("decoy")), "nothing written where $SUDSY_WRITABLE_DIR, XDG or $HOME point");
        System.out.println("passed: " + args[0]);
    }

    // The privacy link, the banner answer, the bath's interstitial answer taking its cover away.
    private static void play() throws IOException {
        boot();
        playToTheBath();
        check(PhoneHost.names().equals(Arrays.asList("loadPolicy", "loadAdMobBanner", "loadAdMobInterstitial")),
                "messages " + PhoneHost.messages);
        check(PhoneHost.messages.get(2).equals("{\"calling_method_name\":\"loadAdMobInterstitial\","
                        + "\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}"),
                "interstitial text " + PhoneHost.messages.get(2));
        check(read("log.txt").contains("scale of scene 0.900000"), "the banner answer fits the screens below it");

        // The interstitial is answered INTERSTITIAL_FRAMES after it was asked for; till then the
        // cover hides the bath, pulsing shampoo button and all.
        byte[] covered = shot("cover-1.png");
        PhoneHost.advance(0.3);
        check(Arrays.equals(covered, shot("cover-2.png")), "the cover hides the running bath");
        PhoneHost.advance(1.0);
        check(!Arrays.equals(covered, shot("answered.png")), "returnFromAD takes the cover away");
        checkThePlayGoesOn();
    }

    // Host.receive throws each time: every exception is cleared and logged, the game plays on.
    private static void hostThrows() throws IOException {
        PhoneHost.throwing = true;
        boot();
        playToTheBath();
        check(PhoneHost.names().equals(Arrays.asList("loadPolicy", "loadAdMobBanner", "loadAdMobInterstitial")),
                "messages " + PhoneHost.messages);
        for (String name : PhoneHost.names()) {
            String line = "[jni] org.sudsy.Host.receive threw java.lang.IllegalStateException: the test host refuses "
                    + name + "; the message is dropped";
            check(count(line) == 1, "one log line for " + name);
        }
        checkThePlayGoesOn();
    }

    // No host class, or one without receive(String): nothing is sent, one log line says why.
    private static void hostMissing(String why) throws IOException {
        boot();
        playToTheBath();
        check(PhoneHost.messages.isEmpty(), "nothing reaches a host " + PhoneHost.messages);
        check(count(": messages to the host are dropped") == 1, "one log line about the dropped messages");
        check(count("[jni] " + why + ": messages to the host are dropped") == 1, "the log line says " + why);
        checkThePlayGoesOn();
    }

    // A second surface, a trip to the background and back, and every remaining native linked.
    private static void lifecycle() throws IOException {
        boot();
        PhoneHost.advance(0.5);
        byte[] before = shot("privacy-1.png");
        Native.surfaceCreated(320, 480);
        byte[] after = shot("privacy-2.png");
        check(Arrays.equals(before, after), "a second surfaceCreated leaves the screen as it was");
        check(pngWidth(after) == PhoneHost.WIDTH && pngHeight(after) == PhoneHost.HEIGHT, "still 640x960");
        Native.touchDown(10, 10);
        Native.touchCancel();
        PhoneHost.frame();
        PhoneHost.tap(320, 80); // OK, in the first surface's pixels
        PhoneHost.advance(1);
        check(PhoneHost.names().equals(Arrays.asList("loadAdMobBanner")), "the menu came " + PhoneHost.messages);
        check(read("sounds.log").contains(" music Sounds/In_game_bg.mp3"), "the menu's music plays");

        double t0 = Headless.gameTime();
        Native.enterBackground();
        check(read("sounds.log").endsWith(time(t0) + " music-pause\n" + time(t0) + " effects-pause\n"), "music pauses");
        PhoneHost.advance(2);
        check(Headless.gameTime() == t0, "the scene stands still in the background: " + Headless.gameTime());
        check(!read("sounds.log").contains("music-resume"), "the music stays paused");
        Native.enterForeground();
        check(read("sounds.log").endsWith(time(t0) + " music-resume\n" + time(t0) + " effects-resume\n"),
                "music resumes");
        PhoneHost.advance(1);
        check(Headless.gameTime() > t0 + 0.9, "the scene runs again: " + Headless.gameTime());
    }

    // Text the VM's modified UTF-8 would get wrong, NUL characters, lone surrogates and null.
    private static void strings() throws IOException {
        PhoneHost.answering = false;
        boot();
        PhoneHost.advance(0.5);
        PhoneHost.tap(320, 80);
        PhoneHost.advance(1);
        check(PhoneHost.names().equals(Arrays.asList("loadAdMobBanner")), "the menu asked for a banner");
        String[] harmless = {
            null, "", "\u0000", "\uD83D", "\uDC00\uD800", "{\"calling_method_name\":\"b\u00e9b\u00e9 \uD83D\uDC76\"}",
            "{\"calling_method_name\":\"return\u0000FromBanner\",\"calling_method_params\":{\"bundleid\":\"48\"}}",
            new String(new char[100000]).replace('\u0000', '\u6c34'),
        };
        for (String text : harmless) {
            Native.receive(text);
            PhoneHost.frame();
        }
        check(!read("log.txt").contains("scale of scene"), "no banner answer among the harmless texts");
        // Real UTF-8 (a 4-byte character too) reaches the game's JSON reader intact...
        Native.receive(banner(96, "b\u00e9b\u00e9 \uD83D\uDC76 \u6c34"));
        PhoneHost.frame();
        check(read("log.txt").contains("scale of scene 0.900000"), "a non-ASCII answer is read");
        // ...and a NUL ends the text there.
        Native.receive(banner(192, "") + "\u0000{\"calling_method_name\":");
        PhoneHost.frame();
        check(read("log.txt").contains("scale of scene 0.800000"), "the text before a NUL is read");
        double t = Headless.gameTime();
        PhoneHost.advance(0.5);
        check(Headless.gameTime() > t, "the game runs on");
    }

    // A copy of the resources (made by the runner, which hides the build's own folder): the
    // pictures come from the copy (the one picture left out of it draws as a placeholder), the
    // kept shaders go into the writable folder, and the game plays as ever.
    private static void folders() throws IOException {
        Path copy = dir.resolve("app/assets/resources");
        check(Files.isRegularFile(copy.resolve("policy/btnOk.png")), "the runner copied the resources");
        Files.delete(copy.resolve("MainMenu/btn_play.png"));
        resources = copy.toString();
        boot();
        playToTheBath();
        check(PhoneHost.names().equals(Arrays.asList("loadPolicy", "loadAdMobBanner", "loadAdMobInterstitial")),
                "messages " + PhoneHost.messages);
        check(count("[texture] picture MainMenu/btn_play.png") == 1, "the picture left out draws as a placeholder");
        check(count("[texture]") == 1, "every other picture comes from the copy");
        checkThePlayGoesOn();
        try (java.util.stream.Stream<Path> kept = Files.list(writable.resolve("shaders"))) {
            check(kept.count() > 0, "the compiled shaders are kept in the writable folder");
        }
    }

    // No resources folder, and a writable one that cannot be made: one log line each, then
    // placeholders and default settings; the game plays through to the bath all the same.
    private static void foldersMissing() throws IOException {
        resources = dir.resolve("no-such-folder").toString();
        Files.write(dir.resolve("a-file"), new byte[] {1});
        writable = dir.resolve("a-file/data");
        boot();
        playToTheBath();
        check(PhoneHost.names().equals(Arrays.asList("loadPolicy", "loadAdMobBanner", "loadAdMobInterstitial")),
                "messages " + PhoneHost.messages);
        check(count("[native] cannot read the resources folder " + resources + ": pictures draw as placeholders") == 1,
                "one line about the resources folder");
        check(count("cannot create writable directory " + writable) == 1, "one line about the writable folder");
        checkThePlayGoesOn();
    }

    // A phone app's UI thread answers adverts and dialogs and passes on touches and its lifecycle
    // while the drawing thread runs the frames: four such threads for 10,000 frames. What only the
    // drawing thread may do is refused to them.
    private static void threads() throws IOException, InterruptedException {
        boot();
        String[] sent = {
            banner(48, ""), "{\"calling_method_name\":\"returnFromAD\"}",
            "{\"calling_method_name\":\"restartAlertCallBack\"}", "{broken",
        };
        // About 20 rounds of calls a frame, no more than a UI thread makes.
        Semaphore rounds = new Semaphore(0);
        AtomicBoolean playing = new AtomicBoolean(true);
        Thread[] threads = new Thread[4];
        for (int t = 0; t < threads.length; ++t) {
            final int first = t;
            threads[t] = new Thread(() -> {
                for (int i = first; ; ++i) {
                    rounds.acquireUninterruptibly();
                    if (!playing.get()) return;
                    float x = i * 37 % PhoneHost.WIDTH, y = i * 53 % PhoneHost.HEIGHT;
                    Native.receive(sent[i % sent.length]);
                    Native.touchDown(x, y);
                    Native.touchMove(x + 5, y + 5);
                    Native.touchUp(x + 5, y + 5);
                    if (i % 11 == 0) {
                        Native.enterBackground();
                        Native.enterForeground();
                    }
                }
            });
            threads[t].start();
        }
        Headless.drawEveryNthFrame(0); // the frames' drawing is no part of this
        for (int f = 0; f < 10000; ++f) {
            rounds.release(20);
            PhoneHost.frame();
        }
        Headless.drawEveryNthFrame(1);
        playing.set(false);
        rounds.release(1000);
        for (Thread t : threads) t.join();
        Native.enterForeground(); // the last trip may have ended in the background
        PhoneHost.frame();

        Thread other = new Thread(() -> {
            Native.frame(1f / 60);
            Native.shutdown();
        });
        other.start();
        other.join();
        for (String entry : new String[] {"frame", "shutdown"}) {
            check(count("[native] " + entry + " refused: called from a thread other than the drawing thread") == 1,
                    entry + " from another thread is refused with a log line");
        }
        double t = Headless.gameTime();
        PhoneHost.advance(0.5);
        check(Headless.gameTime() > t, "the game runs on");
    }

    // The phone's log takes every warning and error (stderr goes nowhere there), each line
    // bounded, a refused value quoted short; a text too long is refused before it is converted.
    private static void hostLog() throws IOException {
        boot();
        PhoneHost.advance(0.5);
        PhoneHost.tap(320, 80);
        PhoneHost.advance(1);
        check(PhoneHost.names().equals(Arrays.asList("loadAdMobBanner")), "the menu asked for a banner");
        PhoneHost.logLines.clear();
        Native.receive("{broken");
        Native.receive(banner(0, "").replace("\"0\"", "\"" + "9".repeat(5000) + "x\""));
        Native.receive("x".repeat(10_000_000));
        check(!Headless.screenshot(dir.resolve("no-such-folder").resolve("d".repeat(3000)).toString()),
                "no screenshot into a missing folder");
        PhoneHost.frame();
        List<String> lines = new ArrayList<>(PhoneHost.logLines);
        check(lines.stream().anyMatch(l -> l.startsWith("error: on line 1: ")), "the parse error " + lines);
        String bundle = lines.stream().filter(l -> l.contains("is no banner height")).findFirst().orElse("");
        check(bundle.startsWith("[Project] bundleid \"" + "9".repeat(60) + "...\" of returnFromBanner"),
                "the refused value quoted short: " + bundle);
        check(lines.contains("[jni] dropped a host message of 10000000 characters, more than 65536 bytes"),
                "the long text refused by its length " + lines);
        check(lines.stream().anyMatch(l -> l.startsWith("[native] cannot write screenshot")), "the failed shot");
        for (String line : lines) {
            check(line.getBytes(StandardCharsets.UTF_8).length <= 1024, "a line too long: " + line.length());
            check(!line.startsWith("scale of scene"), "debug lines stay out of the phone's log");
        }
    }

    private static String banner(int height, String note) {
        return "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"" + height
                + "\",\"note\":\"" + note + "\"}}";
    }

    private static void boot() {
        check(Headless.logTo(dir.resolve("log.txt").toString()), "log file");
        check(Headless.recordSounds(dir.resolve("sounds.log").toString()), "sounds file");
        check(Headless.makeContext(PhoneHost.WIDTH, PhoneHost.HEIGHT), "a headless GL context");
        Native.setFolders(resources, writable.toString());
        // As LocaleList.toLanguageTags() gives them: English first, the words the tests expect.
        Native.setLanguage("en-US,de-DE");
        Native.surfaceCreated(PhoneHost.WIDTH, PhoneHost.HEIGHT);
        PhoneHost.frame();
    }

    // The way tests/game/scripts/play-through.txt goes: privacy link and OK, menu, a baby.
    private static void playToTheBath() {
        PhoneHost.advance(0.5);
        PhoneHost.tap(320, 500); // the privacy link
        PhoneHost.tap(320, 80); // OK
        PhoneHost.advance(3.6);
        PhoneHost.tap(128, 384); // play
        PhoneHost.advance(2.6);
        PhoneHost.tap(160, 600); // the first baby
        PhoneHost.advance(1.2);
    }

    // The bath takes touches: the shampoo button pours its first drop a second later.
    private static void checkThePlayGoesOn() throws IOException {
        check(!read("sounds.log").contains("Sounds/shampoo.mp3"), "no shampoo yet");
        PhoneHost.tap(100, 120);
        PhoneHost.advance(1.5);
        check(read("sounds.log").contains(" effect Sounds/shampoo.mp3"), "the bath goes on");
    }

    private static byte[] shot(String name) throws IOException {
        Path path = dir.resolve(name);
        check(Headless.screenshot(path.toString()), "screenshot " + name);
        return Files.readAllBytes(path);
    }

    private static int pngWidth(byte[] png) {
        return ByteBuffer.wrap(png, 16, 4).getInt();
    }

    private static int pngHeight(byte[] png) {
        return ByteBuffer.wrap(png, 20, 4).getInt();
    }

    private static String read(String name) throws IOException {
        return new String(Files.readAllBytes(dir.resolve(name)), StandardCharsets.UTF_8);
    }

    // Log lines that contain the text.
    private static long count(String text) throws IOException {
        List<String> lines = Files.readAllLines(dir.resolve("log.txt"), StandardCharsets.UTF_8);
        return lines.stream().filter(l -> l.contains(text)).count();
    }

    // A game time as the sounds log writes it.
    private static String time(double t) {
        return String.format(Locale.ROOT, "%.3f", t);
    }

    private static void check(boolean ok, String what) {
        if (!ok) throw new AssertionError(what);
    }
}
