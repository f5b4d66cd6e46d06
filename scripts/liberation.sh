# Where Debian keeps Liberation Sans 2 (sourced): liberation2/ from
# fonts-liberation2 up to Debian 12, liberation/ from fonts-liberation since
# Debian 13, where fonts-liberation2 is only a transitional package. Looked
# for in that order: on Debian 12, liberation/ holds the older 1.07 faces.
#   liberation_dir       prints the folder
#   liberation_version   prints the version of the package that owns it
liberation_dir() {
  local dir
  for dir in /usr/share/fonts/truetype/liberation2 /usr/share/fonts/truetype/liberation; do
    if [ -f "$dir/LiberationSans-Regular.ttf" ] && [ -f "$dir/LiberationSans-Bold.ttf" ]; then
      echo "$dir"
      return 0
    fi
  done
  echo "error: no LiberationSans-Regular.ttf and -Bold.ttf (Debian package fonts-liberation2 or fonts-liberation)" >&2
  return 1
}
liberation_version() {
  local dir owner
  dir=$(liberation_dir) || return 1
  owner=$(dpkg-query -S "$(readlink -f "$dir/LiberationSans-Regular.ttf")" | cut -d: -f1)
  dpkg-query -W -f='${Version}' "$owner" | sed 's/^[0-9]*://'
}
