#pragma once

#include <stdint.h>

// The native side's entries, called by every host (the phone host, the desktop window, the
// headless runner, the tests). The game runs on the drawing thread: the one that called
// Sudsy_surfaceCreated. Messages, touches, the background and foreground, the switches, the banner
// placeholder, the draw rate and the host's receive may come from any thread: from another one
// they are queued and run at the start of the drawing thread's next frame, in the order they came.
// Every other entry (the surface, frames, GL, screenshots, what reads the game's state, the end)
// is refused from another thread with one log line. Before the surface exists, any thread may
// call any entry.
extern "C" {

// Host interface version 1.4, as the library-load entry reports it.
constexpr int32_t kSudsyHostInterfaceVersion = 0x00010004;

// Library load: keeps the host's handle and returns the host interface version.
int32_t Sudsy_onLoad(void* hostHandle);
// The game's folders, before Sudsy_surfaceCreated: pictures and sounds are read from `resources`
// (the tall screens' pictures from a sibling named like it with "-hd" appended, when it exists),
// settings, kept shaders and the game's pictures are written into `writable` (made when missing).
// A folder that cannot be read or written gets one log line; the game then plays with
// placeholders and default settings. Null or "" leaves that folder as it was.
void Sudsy_setFolders(const char* resources, const char* writable);
// The language of the words grown-ups read (the save box, the host's dialogs): a BCP 47 tag such
// as "pt-BR" or a POSIX locale such as "de_DE.UTF-8", or several, most wanted first, separated by
// commas or colons. The best the game has is used from the start, a region's language for a
// region it lacks, English for a language it lacks. Before Sudsy_surfaceCreated; a later call
// changes the words of what opens next.
void Sudsy_setLanguage(const char* tags);
// The drawing surface exists (pixels). Starts the game once; later calls change nothing.
// The game draws with the GL ES 2 context current on this thread into its framebuffer 0, or into
// the headless context made before by Sudsy_makeHeadlessContext.
void Sudsy_surfaceCreated(int32_t width, int32_t height);
// For hosts with no GL surface of their own (tests, the scripted runner, a JVM on a desktop): makes
// an offscreen GL ES 2 context of width x height pixels current on this thread, for the next
// Sudsy_surfaceCreated. 1 on success, 0 (and a log line) when none can be made.
int32_t Sudsy_makeHeadlessContext(int32_t width, int32_t height);

// For a host that knows its surface's size before it makes its GL context (resource folders set):
// call then, and the first screen's pictures decode on a thread of their own meanwhile. Optional.
void Sudsy_prefetchFirstScreen(int32_t width, int32_t height);

// For a host that scales the game's frame into its own window: call before Sudsy_surfaceCreated
// with 1, and the game draws into an offscreen framebuffer of its surface size on the host's
// current context instead of framebuffer 0.
void Sudsy_setOffscreenFrame(int32_t on);
// The GL texture (of the game's context, or one sharing its objects) that holds the last frame
// drawn offscreen; 0 when the game draws into framebuffer 0 or has drawn nothing yet.
uint32_t Sudsy_frameTexture(void);
// 1 when the last Sudsy_frame drew a new frame; 0 when nothing on screen changed, so the frame
// texture still holds the last picture and the host need not show it again. A game drawing into
// framebuffer 0 draws every frame.
int32_t Sudsy_frameDrawn(void);

// The grown-ups' switches, kept in the stored settings "isMuteOnOff" and "isSoundMute" and applied
// at once: music off pauses the music, on resumes it (or starts the game's track); sounds off
// stops the effects that play and keeps new ones silent. May be called before the game starts, and
// in the background, where music stays silent until Sudsy_enterForeground follows the switch.
void Sudsy_setMusicOn(int32_t on);
void Sudsy_setSoundsOn(int32_t on);
// 1 when music (effects) may play, as stored.
int32_t Sudsy_musicOn(void);
int32_t Sudsy_soundsOn(void);

// Draws the running scene now and writes it to pngPath; 1 on success, 0 with a log line.
int32_t Sudsy_saveScreenshot(const char* pngPath);
// Draws only every nth frame: 1 every frame (the default), 0 never (only for screenshots).
void Sudsy_setDrawEveryNthFrame(int32_t n);
// A stand-in banner: a soft band heightPx tall across the top of every frame, for hosts with no
// banner view of their own. 0 removes it.
void Sudsy_setBannerPlaceholder(int32_t heightPx);
// One JSON message from the host.
void Sudsy_receiveMessage(const char* json);

// The host's receive method for outgoing JSON text; null when the host has none.
typedef void (*SudsyHostReceive)(const char* json, void* user);
void Sudsy_setHostReceive(SudsyHostReceive receive, void* user);

// The class name of the running screen's layer (the incoming one while a transition runs), e.g.
// "MainMenu"; "" before the game starts. For hosts that test the game, such as the random-touch
// runner. Valid until the next call.
const char* Sudsy_runningScreen(void);

// One frame of dt seconds; the engine runs at most 0.1 s of it, and drops NaN, infinite or negative
// times (the frame runs, the game clock stays).
void Sudsy_frame(float dt);
// Game time in seconds: the sum of every frame's dt so far.
double Sudsy_gameTime(void);

// The single touch, at a point in surface pixels with the origin at the top-left (as phones and
// windows report it). Ignored before the surface exists. Handled at the start of the next frame.
void Sudsy_touchDown(float x, float y);
void Sudsy_touchMove(float x, float y);
void Sudsy_touchUp(float x, float y);
// The system took the touch away (a call, a gesture): the game drops what the finger was doing.
void Sudsy_touchCancel(void);
void Sudsy_enterBackground(void);
void Sudsy_enterForeground(void);
// Ends the game: flushes settings and drops the application and every scene.
void Sudsy_shutdown(void);
}
