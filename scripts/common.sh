# Shared by the scripts: moves to the project's root, and knows which Debian packages each needs.
# shellcheck shell=bash disable=SC2034

set -euo pipefail
cd "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/.."

program_packages=(g++ cmake ninja-build pkgconf libcurl4-openssl-dev zlib1g-dev ca-certificates)
test_packages=(libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev openssl)
bench_packages=(libbenchmark-dev)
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
