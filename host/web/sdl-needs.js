// SDL2's own JavaScript (its audio) calls these emscripten helpers, which emscripten leaves out
// unless something asks for them: the web host calls sudsy_keep_sdl_helpers once.
mergeInto(LibraryManager.library, {
  sudsy_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  sudsy_keep_sdl_helpers: function() {},
});
