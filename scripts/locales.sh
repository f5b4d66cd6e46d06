# Makes the German and English UTF-8 locales where they are missing: the
# programs under test take their language from LANG (sourced).
for locale in de_DE en_US; do
  if ! locale -a | grep -qix "$locale.utf8"; then
    [ "$(id -u)" -eq 0 ] || { echo "error: making the $locale.UTF-8 locale needs root" >&2; exit 1; }
    localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done
