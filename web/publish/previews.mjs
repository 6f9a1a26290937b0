// What a chat shows of a shared link: a picture of the window, and the Open
// Graph tags that give the site's address and name the picture.
import { execFileSync } from 'node:child_process';

// The size of picture chats show best.
const PREVIEW_SIZE = '1200x630';
// Far more than convert's picture takes; Node's default is a megabyte.
const MAX_PICTURE_BYTES = 1 << 26;
// Where a PNG gives its width and height: in its header chunk, after the
// signature and the chunk's length and type.
const PNG_WIDTH_AT = 16;
const PNG_HEIGHT_AT = 20;

const attribute = (s) => s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// The window in the middle of the picture, on the page's own background.
export function addPreviewPicture(contents, window) {
  const background = contents.get('index.html').toString('utf8').match(/--color-edit:([^;}]+)/)?.[1];
  if (!background) throw new Error('publish: the page names no background colour');
  contents.set('preview.png', execFileSync('convert', [window, '-background', background.replace(/\s+/g, ','),
    '-gravity', 'center', '-extent', PREVIEW_SIZE, '-strip', 'png:-'], { maxBuffer: MAX_PICTURE_BYTES }));
}

// The tags go after the page's description; the picture's only with the
// site's absolute address, which its tag needs.
export function addPreviewTags(contents, published, address) {
  const url = new URL(address);
  if (!/^https?:$/.test(url.protocol)) throw new Error(`publish: --url must be http or https: ${address}`);
  if (!url.pathname.endsWith('/')) url.pathname += '/';
  url.search = '';
  url.hash = '';
  const tags = [`<meta property="og:url" content="${attribute(url.href)}">`];
  if (published.has('preview.png')) {
    const png = contents.get('preview.png');
    tags.push(`<meta property="og:image" content="${attribute(new URL(published.get('preview.png'), url).href)}">`,
      `<meta property="og:image:type" content="image/png">`,
      `<meta property="og:image:width" content="${png.readUInt32BE(PNG_WIDTH_AT)}">`,
      `<meta property="og:image:height" content="${png.readUInt32BE(PNG_HEIGHT_AT)}">`,
      `<meta name="twitter:card" content="summary_large_image">`);
  }
  const page = contents.get('index.html').toString('utf8');
  const anchor = page.match(/<meta property="og:description"[^>]*>\n/);
  if (!anchor) throw new Error('publish: the page has no og:description to put the address after');
  contents.set('index.html', Buffer.from(page.replace(anchor[0], `${anchor[0]}${tags.join('\n')}\n`), 'utf8'));
}
