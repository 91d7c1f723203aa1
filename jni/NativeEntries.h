#pragma once

#include <stdint.h>

// The native side's entries, called by every host (the phone host, the desktop window, the
// headless runner, the tests). All of them run on the host's drawing thread.
extern "C" {

// Host interface version 1.4, as the library-load entry reports it.
constexpr int32_t kSudsyHostInterfaceVersion = 0x00010004;

// Library load: keeps the host's handle and returns the host interface version.
int32_t Sudsy_onLoad(void* hostHandle);
// The drawing surface exists (pixels). Starts the game once; later calls change nothing.
void Sudsy_surfaceCreated(int32_t width, int32_t height);
// One JSON message from the host.
void Sudsy_receiveMessage(const char* json);

// The host's receive method for outgoing JSON text; null when the host has none.
typedef void (*SudsyHostReceive)(const char* json, void* user);
void Sudsy_setHostReceive(SudsyHostReceive receive, void* user);

// One frame of dt seconds.
void Sudsy_frame(float dt);
void Sudsy_enterBackground(void);
void Sudsy_enterForeground(void);
// Ends the game: flushes settings and drops the application and every scene.
void Sudsy_shutdown(void);
}
