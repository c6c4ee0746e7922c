# Shared by scripts/run and scripts/test: install what is missing, then build.
scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
project_dir=$(dirname "$scripts_dir")

# Installs the Debian packages of scripts/debian-packages.txt that are not
# installed yet; apt-get update runs only when something is missing.
ensure_packages() {
    local wanted missing=() package
    mapfile -t wanted < <(grep -v -e '^#' -e '^[[:space:]]*$' "$scripts_dir/debian-packages.txt")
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
# BUILD_TARGET set, only that target.
build() {
    local dir=$1
    shift
    cmake -S "$project_dir" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
}
