// Part of the program's script (linked in before it): what the page does
// where an older browser, or an odd setting, lacks what it asks for.

// The language the numbers are written in: the browser's, or where Intl
// refuses that tag (a system without a locale reports "en-US@posix"), its
// language part, else the page's own language.
Module['velkoraNumberLocale'] = function () {
  var tag = String(navigator.language || '');
  var tags = [tag, tag.split(/[-_@.]/)[0], document.documentElement.lang || 'de'];
  for (var i = 0; i < tags.length; i++) {
    try {
      if (tags[i]) return new Intl.NumberFormat(tags[i]).resolvedOptions().locale;
    } catch (e) {
      // RangeError: the next one.
    }
  }
  return 'de';
};
