# emscripten 3.1.6~dfsg-5
# What configuring freetype-2.12.1 for the web found (tools/web/build-libs.sh wrote this).
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
