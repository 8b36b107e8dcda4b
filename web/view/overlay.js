// SPDX-License-Identifier: GPL-2.0-or-later
// A view laid over the page (the pupil's code, the camera): shown with its close button in
// focus, closed by that button or Esc, the focus then back where it was.

/**
 * @param {HTMLElement} box  the view, hidden while closed
 * @param {HTMLElement} closeButton
 * @param {() => void} [onClose]  what the view does as it closes (the camera stops)
 */
export function makeOverlay(box, closeButton, onClose) {
  let opener = /** @type {HTMLElement | null} */ (null);
  const close = () => {
    if (onClose) onClose();
    box.hidden = true;
    document.body.classList.remove('overlay-open');
    if (opener) opener.focus({preventScroll: true});
  };
  closeButton.addEventListener('click', close);
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.stopImmediatePropagation();
    close();
  });
  return {
    show() {
      opener = /** @type {HTMLElement | null} */ (document.activeElement);
      box.hidden = false;
      document.body.classList.add('overlay-open');
      closeButton.focus({preventScroll: true});
    },
    close,
  };
}
