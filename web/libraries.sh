#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages,
# into PREFIX. Usage: web/libraries.sh PREFIX WORK_DIR
# The pinned versions and the .dsc hashes below are the whole recipe: change
# either and scripts/web builds the libraries again.
set -euo pipefail
prefix=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
jobs=${FLAIL_WEB_JOBS:-$(nproc)}

# package=version sha256-of-.dsc
packages=(
  "zlib=1:1.2.13.dfsg-1+deb12u1 6c230384154d40549de3514d9eb4456def3dc65e9fe24ff07449f5fa72ac1907"
  "libpng1.6=1.6.39-2+deb12u6 efd9099f7f74c7bcd4f1540a97be3ce1cb9bc4ff97dfc2062ea66117b17ce686"
  "freetype=2.12.1+dfsg-5+deb12u4 eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389"
  "box2d=2.4.1-3 d9937a4737cc75489094d5dece12f44de3f880191ab56381899a47a1de9fad6d"
  "libsdl2=2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "libsdl2-ttf=2.20.1+dfsg-2 46a54b380c3a81ddda5a62d31204621411276cafdebd97011b4ad2c0f085e64b"
  "libsdl2-image=2.6.3+dfsg-1 185eaaba97a90b71f2c951a60c61b7ea400129b0fefe5b9272cabd709ec0c7ed"
  "libsdl2-mixer=2.6.2+dfsg-2 ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0"
)
if [ "${1:-}" = --list ]; then printf '%s\n' "${packages[@]}"; exit 0; fi

# A private apt state: the machine's own sources and lists stay as they are.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
             -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1
             -o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" -qq update

src=$work/src
cd "$src"
for entry in "${packages[@]}"; do
  spec=${entry%% *} hash=${entry##* }
  name=${spec%%=*} version=${spec#*=}
  dsc=${name}_${version#*:}.dsc
  [ -f "$dsc" ] || apt-get "${apt_private[@]}" -qq source --download-only "$spec" >/dev/null
  if ! echo "$hash  $dsc" | sha256sum --quiet -c -; then
    echo "web: $dsc does not have the pinned hash" >&2
    exit 1
  fi
  # dpkg-source checks every tarball against the .dsc and applies Debian's patches.
  rm -rf "$name"
  dpkg-source --no-check -q -x "$dsc" "$name" >/dev/null 2>&1 || { dpkg-source -x "$dsc" "$name"; exit 1; }
done

export NODE_PATH=/usr/share/nodejs
cmake_lib() {  # name [cmake options...]
  local name=$1; shift
  emcmake cmake -S "$src/$name" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$work/build-$name.log" 2>&1 || { tail -30 "$work/build-$name.log"; exit 1; }
  cmake --build "$work/build/$name" -j"$jobs" >> "$work/build-$name.log" 2>&1 || { tail -30 "$work/build-$name.log"; exit 1; }
  cmake --install "$work/build/$name" >> "$work/build-$name.log" 2>&1
}

# zlib's CMake wants a Windows resource file that Debian's tarball drops; its configure works.
(cd "$src/zlib" && CFLAGS=-O2 emconfigure ./configure --static --prefix="$prefix" > "$work/build-zlib.log" 2>&1 &&
  emmake make -j"$jobs" install >> "$work/build-zlib.log" 2>&1) || { tail -30 "$work/build-zlib.log"; exit 1; }
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_ROOT="$prefix"
cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_lib box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
# WAV and Ogg Vorbis (through the decoder SDL_mixer carries), nothing else.
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
# nlohmann-json is headers only: Debian's installed copy, with its CMake package.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
