# Shared by scripts/run, scripts/test, scripts/package, scripts/package-model and scripts/model: install what is missing, then build.
scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project_dir=$(dirname "$scripts_dir")
# Where ./scripts/model installs the salient-object network for the current user:
# the program finds it through QStandardPaths' generic data location.
installed_model=${XDG_DATA_HOME:-$HOME/.local/share}/quelvarino/modelo/isnet.onnx

# ensure_packages [LIST...]: installs the Debian packages of the lists in scripts/
# (debian-packages.txt when none is named) that are not installed yet; apt-get
# update runs only when something is missing.
ensure_packages() {
    local lists=("${@:-debian-packages.txt}") wanted missing=() package
    mapfile -t wanted < <(cd "$scripts_dir" && grep -hv -e '^#' -e '^[[:space:]]*$' "${lists[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0

    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These Debian packages are missing and installing them needs root or sudo: ${missing[*]}" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing Debian packages: ${missing[*]}"
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build DIR [CMAKE OPTIONS...]: configures and builds the project in DIR; with
# BUILD_TARGET set, only those targets (separated by spaces).
build() {
    local dir=$1
    shift
    cmake -S "$project_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" ${BUILD_TARGET:+--target $BUILD_TARGET}
}
