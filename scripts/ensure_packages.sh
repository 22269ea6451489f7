# Installs the Debian packages the project needs when they are missing.
# Sourced by run.sh and test.sh; call: ensure_packages PACKAGE...
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local prefix=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      prefix=(sudo -n)
    else
      echo "Please install these Debian packages first: ${missing[*]}" >&2
      return 1
    fi
  fi
  echo "Installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  "${prefix[@]}" apt-get update -qq </dev/null
  "${prefix[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# The packages that building and testing need (poppler-utils: the picture tests read the
# exported PDF back with pdftotext; libgmp-dev: the exact rational tableaux of cutmex and
# texmex; texlive-latex-base: the handouts compiled in the tests); the last line those of the
# install and package tests (dpkg-shlibdeps for cpack, lintian and the tools it calls, the
# desktop entry and model file type checks, the manual pages).
ORDAMEX_PACKAGES=(cmake make g++ libgtest-dev liblapack-dev coinor-libclp-dev libgmp-dev glpk-utils
  qt6-base-dev qt6-svg-dev clang libclang-rt-14-dev python3 poppler-utils texlive-latex-base
  dpkg-dev lintian file desktop-file-utils shared-mime-info man-db)
