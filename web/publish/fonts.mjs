// A font the first frame cannot be drawn without comes inside the page's
// style: the page then paints as it arrives, without a second round trip
// for the font (on a phone's latency, longer than the font's own bytes take).
// Its preload goes: WebKitGTK fails the face when a preload names the same
// data: URL. The font is then no file of the site.
import { escapeRegExp } from './names.mjs';
import { followStyle, styleOf } from './policy.mjs';

export function inlineFonts(contents, names) {
  for (const name of names) {
    const data = takeFont(contents, name, 'to put inside the page');
    const html = contents.get('index.html').toString('utf8');
    const style = styleOf(html);
    const reference = `url("${name}")`;
    if (!style?.includes(reference)) throw new Error(`publish: the page's style has no ${reference}`);
    const inside = style.replace(reference, `url("${data}")`);
    const preload = new RegExp(`<link rel="preload" href="${escapeRegExp(name)}"[^>]*>\n`);
    if (!preload.test(html)) throw new Error(`publish: the page does not preload ${name}`);
    contents.set('index.html', Buffer.from(followStyle(html.replace(style, () => inside).replace(preload, ''), style, inside), 'utf8'));
  }
}

// A font taken out of the site as a data: URL, to go inside a style; purpose
// says where, for the error when there is no such font.
export function takeFont(contents, name, purpose) {
  if (!name.endsWith('.woff2') || !contents.has(name)) throw new Error(`publish: no font ${name} ${purpose}`);
  const data = `data:font/woff2;base64,${contents.get(name).toString('base64')}`;
  contents.delete(name);
  return data;
}
