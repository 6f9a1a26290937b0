// The host's error pages: the error box of the page as a page of its own, in
// the same style, saying what went wrong. They answer for any address, so
// what they load goes by absolute path.
import { takeFont } from './fonts.mjs';
import { whole } from './names.mjs';
import { allowStyle, policyOf, styleOf } from './policy.mjs';

// Each page's name and what it says: 404 for an address the site lacks, 414
// for one too long for the host to read.
export const ERROR_PAGES = { '404.html': 'Страница не найдена.', '414.html': 'Адрес слишком длинный.' };

// What the build made for the error pages alone, taken out of the site: their
// style (the skin's rules, not the window's) and the bold face cut down to
// what they show in it, as a data: URL.
export function takeErrorPageParts(contents, { style, face }) {
  if (!contents.has(style)) throw new Error(`publish: no style ${style} for the error pages`);
  const rules = contents.get(style).toString('utf8');
  contents.delete(style);
  return { rules, face: takeFont(contents, face, 'for the error pages') };
}

function errorPage(page, published, message, parts) {
  const policy = policyOf(page);
  if (!policy) throw new Error('publish: the page has no security policy');
  const box = page.match(/<dialog id="errorBox"[\s\S]*?<\/dialog>/)?.[0];
  if (!box) throw new Error('publish: the page has no error box');
  const root = (html) => [...published.values()].reduce((out, name) => out.replace(whole(name), `/${name}`), html);
  // The page's face rule, with the error pages' cut of the face inside.
  const faces = (styleOf(page).match(/@font-face\s*\{[^}]*\}/g) ?? []).filter((rule) => rule.includes('url("data:'));
  if (faces.length !== 1) throw new Error('publish: the page\'s style carries no one face for the error pages to cut');
  const face = faces[0].replace(/url\("data:[^"]+"\)/, () => `url("${parts.face}")`);
  const style = `${face}
${parts.rules}.message-box{position:static}
a.message-ok{display:flex;align-items:center;justify-content:center;text-decoration:none}`;
  // The boxes' own sheet, which the page links.
  const boxes = page.match(/<link rel="stylesheet" href="[^"]+"/)?.[0];
  if (!boxes) throw new Error('publish: the page links no style sheet for its boxes');
  const title = page.match(/<title>[^<]*<\/title>/)[0];
  // Its own icon, or browsers ask for /favicon.ico and get this page again.
  const icon = page.match(/<link rel="icon"[^>]*>/)?.[0];
  if (!icon) throw new Error('publish: the page names no icon');
  const body = root(box)
    .replace(/<dialog id="errorBox"/, '<dialog open')
    .replace(/<p id="errorMessage" class="message"[^>]*><\/p>/, `<p class="message">${message}</p>`)
    .replace(/<button id="errorOk" class="button message-ok" type="button">([^<]*)<\/button>/,
      '<a class="button message-ok" href="/">$1</a>');
  if (!body.includes(message) || !body.includes('<a class')) {
    throw new Error('publish: the error box is not the one the error pages are made from');
  }
  return `<!doctype html>
<html lang="ru">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${allowStyle(policy, style)}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="robots" content="noindex">
${title}
${root(icon)}
<style>${style}</style>
${root(boxes)}>
</head>
<body>
${body}
</body>
</html>
`;
}

// parts: what takeErrorPageParts took.
export function addErrorPages(contents, published, parts) {
  const page = contents.get('index.html').toString('utf8');
  for (const [name, message] of Object.entries(ERROR_PAGES)) {
    contents.set(name, Buffer.from(errorPage(page, published, message, parts), 'utf8'));
  }
}
