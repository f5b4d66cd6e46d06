// Part of the program's script (linked in before it): the error box,
// opened modally over a layer that takes every press on the page. The
// focus stays in the box, and OK or Escape close it with the close event a
// dialog sends.
//
// Not showModal, though most browsers have it: Firefox then takes the whole
// page behind the box out of its accessibility tree, which moves a screen
// reader's place into the box before OK has the focus, and Orca then reads
// only the button, never the title and the text. Over a layer, the page
// stays in the tree, the box says aria-modal, and the focus's move into the
// box is read with the box's name and description in every browser.
Module['velkoraShowModal'] = function (dialog) {
  var layer = document.body.appendChild(document.createElement('div'));
  layer.className = 'modal-layer';
  var ok = dialog.querySelector('button');
  dialog.setAttribute('open', '');
  dialog.setAttribute('aria-modal', 'true');
  dialog.classList.add('modal');
  dialog.open = true;  // an element that is no dialog (Safari before 15.4) has no such property
  var keep = function (e) {
    if (!dialog.contains(e.target)) ok.focus();
  };
  var close = function () {
    document.removeEventListener('focusin', keep, true);
    document.removeEventListener('keydown', key, true);
    ok.removeEventListener('click', close);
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
  document.addEventListener('focusin', keep, true);
  document.addEventListener('keydown', key, true);
  ok.addEventListener('click', close);
};
