# emscripten 3.1.6~dfsg-5
# What configuring SDL2_mixer-2.6.2 for the web found (tools/web/build-libs.sh wrote this).
