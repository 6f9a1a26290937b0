// The page's behaviour: Accept, Reset, the error box, the link that carries
// a build, fitting small screens, and the offline copy. What the buttons
// show comes from the core module; this file only moves texts, but for the
// few that say the module itself could not be had. The window's controls
// are found by the roles the page gives them, and the link's keys are those
// the page gives its fields.

const $ = (id) => document.getElementById(id);
const playing = (role) => document.querySelector(`[data-role="${role}"]`);

const classList = playing('classList');
// Everything Accept writes and Reset puts back: the fields and the labels.
const fields = [...document.querySelectorAll('input[data-role]')];
const labels = [...document.querySelectorAll('.label[data-role]')];
const startingCaptions = labels.map((label) => label.textContent);
const box = $('errorBox');
const announcer = $('announcer');

// The core, asked for once the page has loaded and the browser is idle, or
// at once by Accept: its bytes and its compilation never hold the first
// frame. One that could not be had is asked for again at the next Accept.
// The page's script is imported here, not above, so that without it the
// window still opens and Reset still works; the module's glue, which that
// script imports, is asked for beside it, not after it (its failure is the
// script's to report).
let corePromise = null;
function theCore() {
  if (!corePromise) import('./zarvin-core.js').catch(() => {});
  corePromise ??= import('./core.js')
    .then(({ loadCore }) => loadCore(), (error) => {
      throw Object.assign(new Error(`core.js could not be fetched: ${error}`), { step: 'fetched' });
    })
    .catch((error) => {
      corePromise = null;
      throw error;
    });
  return corePromise;
}

// What the box says when the core could not be had, by the step that failed;
// in the box's language, since the core that words the box is what is missing.
const coreFailures = {
  fetched: "The calculator's core could not be fetched. Check the connection and try again.",
  compiled: "The calculator's core could not be compiled by this browser.",
  started: "The calculator's core could not be started.",
};

// The window grows with the text a reader's settings enlarge (Firefox's
// "Zoom text only", a minimum font size), as one piece: its lengths are in
// --text-px, the rendered font size over the page's. Chromium reports a minimum
// font size in the computed size, Firefox only in the text's width, so the
// width of a probe is held against one --probe-factor times larger, which no minimum
// reaches. Firefox's text zoom shows in both sizes and grows line heights
// itself, so those are in --text-line-px, without it.
const probe = document.createElement('div');
probe.className = 'text-probe';
probe.setAttribute('aria-hidden', 'true');
for (const kind of ['', 'large', 'scrolled']) {
  const span = document.createElement('span');
  span.className = kind;
  span.textContent = 'Выносливость Характеристики';
  probe.append(span);
}
document.body.append(probe);
const [textProbe, largeProbe, scrolledProbe] = probe.children;

// Setting one restyles the whole page, so only a new value is set (the
// style sheet starts at these).
const rootDefaults = {
  '--text-px': '1px', '--text-line-px': '1px', '--fit': '1', '--fit-zoom': '1', '--fit-transform': '1', '--fit-layout': '1',
};
function setRootProperty(name, value) {
  const root = document.documentElement.style;
  if (value !== (root.getPropertyValue(name) || rootDefaults[name])) root.setProperty(name, value);
}

// Hinted widths differ from the large ones, scaled down, by a few hundredths:
// a reported size stands unless the width says otherwise by more than this,
// and a measured one is taken to this step.
const HINTING_SPREAD = 0.05;
const SCALE_STEP = 0.01;

function textScale() {
  const size = (element) => parseFloat(getComputedStyle(element).fontSize);
  const root = getComputedStyle(document.documentElement);
  const nominal = parseFloat(root.getPropertyValue('--font-size'));
  const factor = parseFloat(root.getPropertyValue('--probe-factor'));
  const reported = size(textProbe) / nominal;
  const zoom = size(largeProbe) / (factor * nominal);
  const measured = zoom * factor * textProbe.getBoundingClientRect().width
    / largeProbe.getBoundingClientRect().width;
  const scale = !(measured > 0) || Math.abs(measured / reported - 1) < HINTING_SPREAD
    ? reported : Math.round(measured / SCALE_STEP) / Math.round(1 / SCALE_STEP);
  return { scale, zoom };
}

// Narrower than the window, the window shrinks as one piece to the width,
// with room for its shadow; as wide or wider, it stays at its size. The room
// is the viewport's, counting a scroll bar only where the window, shrunk,
// is still too tall, so a scroll bar shown for a moment never shrinks it.
function fit() {
  const { scale, zoom } = textScale();
  setRootProperty('--text-px', `${scale}px`);
  setRootProperty('--text-line-px', `${scale / zoom}px`);
  const root = document.documentElement;
  const shown = parseFloat(root.style.getPropertyValue('--fit') || '1');
  // The window's size at scale 1, however it is shrunk now, from the stage
  // that holds it (WebKit gives a zoomed element's box in its own units).
  const stage = $('stage');
  const margin = parseFloat(getComputedStyle(stage).paddingTop) || 0;
  const { width, height } = stage.getBoundingClientRect();
  const [full, tall] = [(width - 2 * margin) / shown, (height - 2 * margin) / shown];
  const scrollBar = scrolledProbe.offsetWidth - scrolledProbe.clientWidth;
  const room = root.clientWidth + (root.scrollHeight > root.clientHeight ? scrollBar : 0);
  // A viewport with no room yet (a page being set up) leaves the fit as it is.
  if (!(room > 2 * margin) || !(full > 0)) return;
  const shrink = (space) => (space >= full ? 1 : (space - 2 * margin) / full);
  let fitted = shrink(room);
  if (tall * fitted + 2 * margin > root.clientHeight) fitted = shrink(room - scrollBar);
  if (!(fitted > 0)) return;
  // Zoom shrinks the window; where Firefox zooms the text alone, zoom does
  // not shrink it, and smaller lengths and font size do; a minimum font size
  // holds the text whatever its size, and only a transform shrinks it.
  const way = scale > zoom + SCALE_STEP ? '--fit-transform' : scale !== 1 ? '--fit-layout' : '--fit-zoom';
  setRootProperty('--fit', String(fitted));
  for (const name of ['--fit-zoom', '--fit-layout', '--fit-transform']) {
    setRootProperty(name, name === way ? String(fitted) : '1');
  }
}
// The probe's size changes with the reader's text settings (and as the face
// loads); the viewport's with the window, the screen's turn and page zoom.
new ResizeObserver(fit).observe(textProbe);
addEventListener('resize', fit);

// The window opens with the first field's text selected, as Tab leaves it,
// so typing replaces it; unless the reader has already gone elsewhere.
const first = document.querySelector('[autofocus]');
if (first && [document.body, first].includes(document.activeElement)) {
  first.focus();
  first.select();
}

let focusBeforeBox = null;

// The error box: our sentence left to right and in English, the typed text
// in it isolated so its own direction cannot reorder the sentence and in no
// language of ours; all of it as text.
function showError({ text, quote }) {
  const message = $('errorMessage');
  if (quote) {
    const typed = document.createElement('bdi');
    typed.lang = '';
    typed.textContent = text.slice(quote.start, quote.start + quote.length);
    message.replaceChildren(text.slice(0, quote.start), typed,
      text.slice(quote.start + quote.length));
  } else {
    message.textContent = text;
  }
  focusBeforeBox = document.activeElement;
  box.showModal();
  message.scrollTop = 0;
  $('errorOk').focus();
}

// Browsers give the focus back as the box closes; where one does not, this
// does, unless the focus has moved on since (the event comes later).
box.addEventListener('close', () => {
  const now = document.activeElement;
  if (!now || now === document.body || box.contains(now)) focusBeforeBox?.focus();
  focusBeforeBox = null;
});
$('errorOk').addEventListener('click', () => box.close());
box.addEventListener('keydown', (event) => {
  if (event.key === 'Enter') {
    event.preventDefault();
    box.close();
  }
  // OK keeps the keyboard, as in a Windows message box; left alone, engines
  // differ (WebKit takes the focus to the dialog itself and shows nothing).
  if (event.key === 'Tab') {
    event.preventDefault();
    $('errorOk').focus();
  }
});

// What a reader hears once Accept has written its results: each result by
// its label's name, then the summary line by line, in one announcement.
function announce(results) {
  const heard = [];
  for (const role of Object.keys(results)) {
    const control = playing(role);
    if (control.localName !== 'input') continue;
    const name = control.labels[0]?.firstChild?.textContent.trim();
    if (control.value) heard.push(`${name}: ${control.value}.`);
  }
  const summary = playing('summary').textContent;
  heard.push(...summary.split('\n').filter(Boolean).map((line) => `${line.replace(/\t+/g, ' ')}.`));
  // A new text node each time, so the same results said again are heard again.
  announcer.replaceChildren(heard.join(' '));
}

async function accept() {
  let core;
  try {
    core = await theCore();
  } catch (error) {
    showError({ text: coreFailures[error.step] ?? coreFailures.started, quote: null });
    return;
  }
  const inputs = core.inputRoles.map(playing);
  const outcome = core.accept(classList.selectedIndex, inputs.map((field) => field.value));
  if (!outcome) return;
  if (outcome.error) {
    showError(outcome.error);
    return;
  }
  for (const [role, text] of Object.entries(outcome.results)) {
    const control = playing(role);
    if (control.localName === 'input') control.value = text;
    else control.textContent = text;
  }
  announce(outcome.results);
  // The address carries the build, replaced in place: the class, then the
  // fields as typed, in the order Accept reads them. One longer than hosts
  // and chat apps take carries none, as after Reset: a link that works or
  // none.
  const link = new URLSearchParams([[classList.dataset.link, String(classList.selectedIndex)],
    ...inputs.map((field) => [field.dataset.link, field.value])]);
  const address = `${location.origin}${location.pathname}?${link}`;
  history.replaceState(null, '', address.length <= LONGEST_ADDRESS ? address : location.pathname);
}

// The longest address a link is given: what common hosts, link previews and
// chat apps all keep whole.
const LONGEST_ADDRESS = 2000;

// The class stays as it is. The address no longer carries a build the
// window does not show, so a reload does not bring it back.
function reset() {
  for (const field of fields) field.value = field.defaultValue;
  labels.forEach((label, i) => { label.textContent = startingCaptions[i]; });
  announcer.replaceChildren();
  if (location.search) history.replaceState(null, '', location.pathname);
}

playing('accept').addEventListener('click', accept);
playing('reset').addEventListener('click', reset);

// An address such as ?class=5&level=30&... fills the fields as text and
// presses Accept once. A class that names no list item is left alone.
function openLink() {
  const link = new URLSearchParams(location.search);
  let named = false;
  const cls = link.get(classList.dataset.link);
  if (cls !== null) {
    named = true;
    // Only the plain number of an item: not "+1", "01", "1.0" or "-1".
    const index = Number(cls);
    if (/^(0|[1-9][0-9]*)$/.test(cls) && index < classList.options.length) {
      classList.selectedIndex = index;
    }
  }
  for (const field of document.querySelectorAll('input[data-link]')) {
    const text = link.get(field.dataset.link);
    if (text === null) continue;
    named = true;
    // As much as typing could put there.
    field.value = text.slice(0, field.maxLength);
  }
  if (named) accept();
}
openLink();

// Only our own worker script may be registered.
function registerWorker() {
  if (!('serviceWorker' in navigator)) return;
  const script = 'sw.js';
  const policy = window.trustedTypes?.createPolicy('zarvin-worker', {
    createScriptURL: (url) => {
      if (url !== script) throw new TypeError(`not our worker: ${url}`);
      return url;
    },
  });
  navigator.serviceWorker.register(policy ? policy.createScriptURL(script) : script)
    .catch(() => {});
}

// What the page needs only later, each in an idle moment of its own once the
// page has loaded, so that none of it holds the thread for long: the core,
// the worker, and the regular face the error box speaks in (nothing shows
// it at start; it is ready before the first error).
const later = (job) => (window.requestIdleCallback ? requestIdleCallback(job, { timeout: 2000 }) : setTimeout(job));
addEventListener('load', () => {
  later(() => theCore().catch(() => {}));
  later(registerWorker);
  later(() => document.fonts.load(`${getComputedStyle(box).fontSize} ${getComputedStyle(document.body).fontFamily}`));
});
