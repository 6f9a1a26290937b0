// The calculator's core, compiled from the same C++ as the desktop's. The
// page passes texts in and shows the texts that come out; nothing here
// computes, parses or words a result.
import createZarvinCore from './zarvin-core.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export async function loadCore() {
  const core = await createZarvinCore();

  // Texts cross as UTF-8 with their lengths, so any character survives.
  const text = (index) => {
    const start = core._zarvin_text(index);
    return decoder.decode(core.HEAPU8.subarray(start, start + core._zarvin_text_length(index)));
  };
  const withUtf8 = (texts, use) => {
    const bytes = texts.map((t) => encoder.encode(t));
    const pointers = bytes.map((b) => {
      const p = core._malloc(b.length + 1);
      core.HEAPU8.set(b, p);
      return p;
    });
    try {
      return use(pointers.flatMap((p, i) => [p, bytes[i].length]));
    } finally {
      pointers.forEach((p) => core._free(p));
    }
  };

  return {
    // One press of Accept: { results: {summary, lifeForce, magicEnergy,
    // freePoints} }, or { error: {text, quote: {start, length} | null} } with
    // the box's text and where the typed text stands in it (UTF-16 units),
    // or null when the index names no class.
    accept(classIndex, { level, endurance, strength, intellect, agility }) {
      const status = withUtf8([level, endurance, strength, intellect, agility],
        (args) => core._zarvin_accept(classIndex, ...args));
      if (status === 1) {
        return {
          results: {
            summary: text(0), lifeForce: text(1), magicEnergy: text(2), freePoints: text(3),
          },
        };
      }
      if (status === 2) {
        const start = core._zarvin_quote_start();
        return {
          error: {
            text: text(0),
            quote: start < 0 ? null : { start, length: core._zarvin_quote_length() },
          },
        };
      }
      return null;
    },

    classCaptions() {
      const captions = [];
      for (let i = 0; i < core._zarvin_class_count(); ++i) {
        core._zarvin_class_caption(i);
        captions.push(text(0));
      }
      return captions;
    },

    // The error box's text for a message: the desktop's full-stop rule.
    errorBoxText(message) {
      return withUtf8([message], (args) => {
        core._zarvin_error_box_text(...args);
        return text(0);
      });
    },
  };
}
