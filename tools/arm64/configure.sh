#!/usr/bin/env bash
# Configures the aarch64 cross build in BUILD_DIR against the arm64 folder sysroot.sh unpacks:
# the host's javac makes the classes, the arm64 JDK gives the JNI headers and runs the Java tests.
# Usage: configure.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$("$here/sysroot.sh")
jdk="$root/usr/lib/jvm/java-17-openjdk-arm64"
javac=$(readlink -f "$(command -v javac)")
cmake -S "$here/../.." -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DSUDSY_ARM64_SYSROOT="$root" \
  -DSUDSY_BENCH=OFF \
  -DJava_JAVAC_EXECUTABLE="$javac" -DJava_JAVA_EXECUTABLE="$(dirname "$javac")/java" \
  -DJAVA_HOME="$jdk" -DJAVA_INCLUDE_PATH="$jdk/include" -DJAVA_INCLUDE_PATH2="$jdk/include/linux" \
  -DJAVA_JVM_LIBRARY="$jdk/lib/server/libjvm.so" -DSUDSY_TARGET_JAVA="$jdk/bin/java"
