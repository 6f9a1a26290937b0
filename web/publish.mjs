// Turns what the build made under fixed names into the site as it is
// published: every file whose content can change takes a hash of its content
// into its name, and every reference follows it; the page, its worker and the
// manifest keep their names, since their addresses are the ones people and
// browsers know. Then writes the host's error pages (404, and 414 for an
// address too long) in the window's skin, the preview picture's Open Graph
// tags, the worker with the build's files and their hashes, and a .gz and .br
// copy of every text file and of the module. Each step is a module of
// publish/.
//
// Usage: node publish.mjs --stage=DIR --site=DIR --worker=sw.js --headers=NGINX_CONF
//          --cached=a,b,... --error-style=CSS --error-face=FONT [--inline=a,b,...]
//          [--preview=WINDOW.png] [--url=https://...]
// or with --options=FILE, a JSON object of the same options, beside them.
// --cached names, as made, the files the worker keeps for use offline;
// --headers is the host's configuration, whose headers the worker stores the
// page with;
// --inline, the fonts the page's style carries inside itself as data: URLs;
// --error-style, the error pages' style, which they carry inside, and
// --error-face, the bold face cut down to what they show in it, which their
// style carries inside in place of the page's (these are then no files of
// the site);
// --preview is a picture of the window for link previews; --url is the site's
// absolute address, which the tags that need one take (without it they are
// left out).
import { readFileSync } from 'node:fs';
import { ERROR_PAGES, addErrorPages, takeErrorPageParts } from './publish/error-pages.mjs';
import { inlineFonts } from './publish/fonts.mjs';
import { hostHeaders } from './publish/host.mjs';
import { hashNames } from './publish/names.mjs';
import { readOptions } from './publish/options.mjs';
import { addPreviewPicture, addPreviewTags } from './publish/previews.mjs';
import { readStage, writeSite } from './publish/site.mjs';
import { worker } from './publish/worker.mjs';

// The names that stay: the page, the manifest, the worker (written below),
// the host's error pages and the notices, which only people read.
const FIXED = new Set(['index.html', 'manifest.webmanifest', 'sw.js', ...Object.keys(ERROR_PAGES), 'THIRD-PARTY-NOTICES.txt']);

const options = readOptions(process.argv.slice(2));
const contents = readStage(options.stage);
if (options.preview) addPreviewPicture(contents, options.preview);
inlineFonts(contents, options.inline);
const errorPageParts = takeErrorPageParts(contents, { style: options['error-style'], face: options['error-face'] });
const published = hashNames(contents, FIXED);
if (options.url) addPreviewTags(contents, published, options.url);
addErrorPages(contents, published, errorPageParts);
contents.set('sw.js', worker(readFileSync(options.worker, 'utf8'), {
  contents, published, cached: options.cached, pageHeaders: hostHeaders(readFileSync(options.headers, 'utf8')),
}));
writeSite(options.site, contents, published);
