# emscripten 3.1.6~dfsg-5
# What configuring SDL2_ttf-2.20.1 for the web found (tools/web/build-libs.sh wrote this).
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
