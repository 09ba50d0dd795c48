# Shared by ./play and ./check: the Debian packages they need, and how to install the missing ones and build.

# Started with an empty environment (env -i, a bare chroot), bash searches a built-in path that it does not pass on,
# and cmake, not finding itself, cannot find its modules.
printenv PATH >/dev/null || export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

packages=(
  g++ cmake ninja-build ccache mold pkg-config python3
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-multimedia-dev qt6-qpa-plugins libgl-dev
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  fonts-lxgw-wenkai ca-certificates openssl
  rapidjson-dev nettle-dev libzstd-dev libxxhash-dev libcpp-httplib-dev libssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

say() { printf '\n== %s\n' "$*"; }

install_missing() {
  if ! command -v dpkg-query >/dev/null; then
    say "This is not Debian: install the equivalents of these packages yourself"
    echo "${packages[*]}"
    return
  fi
  local missing=() package
  for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  local as_root=()
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      say "Run this as root once, to install: ${missing[*]}"
      return 1
    fi
    as_root=(sudo)
  fi
  say "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build [TARGET...]
build() {
  say "Building (the first time takes a few minutes)"
  cmake --preset release --log-level=WARNING >/dev/null
  cmake --build --preset release ${1:+--target "$@"}
}
