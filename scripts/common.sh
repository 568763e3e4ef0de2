# Shared by the scripts: moves to the project's root, and knows which Debian packages each needs.
# shellcheck shell=bash disable=SC2034

set -euo pipefail
cd "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/.."

program_packages=(
  g++ cmake ninja-build pkgconf
  libcurl4-openssl-dev zlib1g-dev libgtkmm-3.0-dev libwebkit2gtk-4.1-dev libx11-dev
  at-spi2-core bubblewrap ca-certificates fonts-wqy-microhei librsvg2-common
  python3-jieba man-db manpages-zh mandoc
)
desktop_packages=(xvfb openbox xdotool xclip x11-utils dbus iproute2 python3-pyatspi gir1.2-gtk-3.0)
test_packages=("${desktop_packages[@]}" libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev openssl)
bench_packages=("${desktop_packages[@]}" libbenchmark-dev)
lint_packages=(clang-format clang-tidy git shellcheck)

say() { printf 'ombrelix: %s\n' "$*" >&2; }

# Installs those of the named packages that are missing, and does nothing when all are there.
install_packages() {
  local installed package missing=() as_root=()
  installed=$(dpkg-query --show --showformat='${db:Status-Status}:${Package} ' "$@" 2>/dev/null || true)
  for package; do
    [[ " $installed" == *" installed:$package "* ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  say "installing ${missing[*]}"
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      say "that needs root, and there is no sudo: have root install them with apt-get, then try again"
      return 1
    fi
    as_root=(sudo)
  fi
  # One broken source of someone else's should not stop the install.
  "${as_root[@]}" apt-get update -q || say "could not refresh every package list; going on"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -q -y --no-install-recommends "${missing[@]}"
}
