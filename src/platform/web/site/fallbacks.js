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

// Opens the error box modally. Where <dialog> has no showModal (Safari
// before 15.4, Firefox before 98), the same box opens over a layer that
// takes every press on the page, the focus stays in the box, and OK or
// Escape close it with the close event a dialog sends.
Module['velkoraShowModal'] = function (dialog) {
  if (typeof dialog.showModal === 'function') {
    dialog.showModal();
    return;
  }
  var layer = document.body.appendChild(document.createElement('div'));
  layer.className = 'modal-layer';
  var form = dialog.querySelector('form');
  var ok = dialog.querySelector('button');
  dialog.setAttribute('open', '');
  dialog.setAttribute('aria-modal', 'true');
  dialog.classList.add('modal');
  dialog.open = true;  // an element that is no dialog has no such property
  var keep = function (e) {
    if (!dialog.contains(e.target)) ok.focus();
  };
  var close = function () {
    document.removeEventListener('focusin', keep, true);
    document.removeEventListener('keydown', key, true);
    form.removeEventListener('submit', submit);
    layer.parentNode.removeChild(layer);
    dialog.classList.remove('modal');
    dialog.removeAttribute('aria-modal');
    dialog.removeAttribute('open');
    dialog.open = false;
    dialog.dispatchEvent(new Event('close'));
  };
  var key = function (e) {
    // One button: Tab and Shift+Tab stay on it.
    if (e.key === 'Escape' || e.key === 'Tab') {
      e.preventDefault();
      e.stopPropagation();
      if (e.key === 'Escape') close(); else ok.focus();
    }
  };
  var submit = function (e) {
    e.preventDefault();  // without dialogs, method=dialog would load the page anew
    close();
  };
  document.addEventListener('focusin', keep, true);
  document.addEventListener('keydown', key, true);
  form.addEventListener('submit', submit);
};
