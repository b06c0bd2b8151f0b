# The recipes of the Windows libraries, sourced by deps.sh with $work (the current folder),
# $prefix, $host, $here and $jobs set. Each library is built with only what the kit needs: no
# programs, tests, docs or optional features. The prefix's key hashes this file.

export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
cross_cmake=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=$here/toolchain.cmake -DTAVOK_WINDOWS_PREFIX=$prefix
             -DCMAKE_INSTALL_PREFIX=$prefix -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
cross_env=(CC=$host-gcc-posix CXX=$host-g++-posix AR=$host-ar RANLIB=$host-ranlib
           RC=$host-windres STRIP=$host-strip CFLAGS=-O2 CPPFLAGS=-I$prefix/include LDFLAGS=-L$prefix/lib)

unpack() { # source package -> its unpacked folder
  local dsc try orig
  dsc=$(apt-get source --print-uris -qq "$1" | awk '$2 ~ /\.dsc$/ {print $2}')
  # The mirror sometimes fails a file; what was fetched is kept between tries.
  for try in 1 2 3; do
    apt-get source --download-only -qq "$1" >&2 && break
    sleep 5
  done
  mkdir -p "$prefix/licences"
  if dpkg-source --no-check -x "$dsc" "src-$1" >&2; then
    cp "src-$1/debian/copyright" "$prefix/licences/$1.txt"
  else
    # Without Debian's packaging tarball: the upstream tarball of the same source package.
    orig=$(ls "${dsc%%_*}"_*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -1)
    [ -n "$orig" ] || { log "source package $1 could not be fetched"; return 1; }
    log "$1: Debian's packaging could not be fetched; building the upstream tarball $orig"
    mkdir "src-$1" && tar -xf "$orig" -C "src-$1" --strip-components=1
    cp "$dsc" "$prefix/licences/$1.dsc.txt"
    for f in "src-$1"/COPYING* "src-$1"/LICENSE*; do
      [ -f "$f" ] && cp "$f" "$prefix/licences/$1-$(basename "$f").txt"
    done
  fi
  echo "$work/src-$1"
}
cmake_build() { # source dir, build dir, options...
  local src=$1 dir=$2; shift 2
  cmake -S "$src" -B "$dir" "${cross_cmake[@]}" "$@" >&2
  cmake --build "$dir" -j"$jobs" >&2
  cmake --install "$dir" >&2
}

build_sdl2() {
  local s; s=$(unpack libsdl2)
  # Video with OpenGL, audio (WASAPI, WinMM), gamepads (XInput, DirectInput, HIDAPI; the
  # virtual pads the tests plug in come with HIDAPI), the system's languages, events,
  # threads, timers and the file-system paths; nothing else.
  cmake_build "$s" b-sdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF -DSDL_RENDER_D3D=OFF \
    -DSDL_OPENGLES=OFF -DSDL_MISC=OFF
}
build_freetype() {
  local s; s=$(unpack freetype)
  cmake_build "$s" b-freetype -DBUILD_SHARED_LIBS=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_epoxy() {
  local s; s=$(unpack libepoxy)
  cat > meson-cross.txt <<CROSS
[binaries]
c = '$host-gcc-posix'
ar = '$host-ar'
strip = '$host-strip'
windres = '$host-windres'
[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
CROSS
  meson setup b-epoxy "$s" --cross-file meson-cross.txt --prefix "$prefix" --libdir lib \
    --buildtype release -Ddocs=false -Dtests=false -Degl=no -Dglx=no -Dx11=false >&2
  ninja -C b-epoxy -j"$jobs" install >&2
}
autotools_build() { # source dir, configure options...
  local src=$1; shift
  (cd "$src" && env "${cross_env[@]}" ./configure --host=$host --prefix="$prefix" \
     --disable-dependency-tracking "$@" >&2 && make -j"$jobs" >&2 && make install >&2)
}
build_mpg123() {
  local s; s=$(unpack mpg123)
  # This version has no switch for the library alone: its programs come along, with no sound output.
  autotools_build "$s" --with-audio=dummy --disable-modules --disable-static --enable-shared
}
build_ogg() {
  local s; s=$(unpack libogg)
  cmake_build "$s" b-ogg -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF
}
build_vorbis() {
  local s; s=$(unpack libvorbis)
  cmake_build "$s" b-vorbis -DBUILD_SHARED_LIBS=OFF -DCMAKE_PREFIX_PATH="$prefix"
}
build_lame() { # the tests encode their MP3 tones with it; the game does not ship it
  local s; s=$(unpack lame)
  autotools_build "$s" --disable-shared --enable-static --disable-frontend --disable-decoder \
    --disable-gtktest --disable-analyzer-hooks
}
build_gtest() {
  local s; s=$(unpack googletest)
  cmake_build "$s" b-gtest -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF -Dgtest_build_tests=OFF
}
header_libraries() {
  # From the Debian packages' own headers; the stb code compiled here for the kit's `stb`.
  mkdir -p "$prefix/include"
  cp -r /usr/include/stb /usr/include/nlohmann /usr/include/glm "$prefix/include/"
  cp /usr/include/tiny_gltf.h "$prefix/include/"
  printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include <stb_image.h>' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' > stb.c
  $host-gcc-posix -O2 -c -I"$prefix/include/stb" stb.c -o stb.o
  $host-ar rcs "$prefix/lib/libstb.a" stb.o
}

build_all() {
  timed header_libraries
  timed build_ogg
  timed build_vorbis
  timed build_mpg123
  timed build_lame
  timed build_freetype
  timed build_epoxy
  timed build_sdl2
  timed build_gtest
}
