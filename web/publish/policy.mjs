// The page's security policy names its one style sheet by hash, so whatever
// changes the style changes the policy with it.
import { createHash } from 'node:crypto';

export const styleOf = (html) => html.match(/<style>([\s\S]*?)<\/style>/)?.[1];
export const policyOf = (html) => html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)?.[1];

const styleHash = (style) => `sha256-${createHash('sha256').update(style, 'utf8').digest('base64')}`;

// The page whose style was before and is now after, its policy following.
export const followStyle = (html, before, after) => html.replace(styleHash(before), styleHash(after));

// The policy allowing style in place of the one it names.
export const allowStyle = (policy, style) => policy.replace(/'sha256-[^']+'/, `'${styleHash(style)}'`);
