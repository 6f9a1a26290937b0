// The calculator's core, compiled from the same C++ as the desktop's. The
// page passes texts in and shows the texts that come out; nothing here
// computes, parses or words a result.
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A failure to load the module, with the step that failed: 'fetched',
// 'compiled' or 'started'.
export class CoreFailure extends Error {
  constructor(step, cause) {
    super(`the calculator's core could not be ${step}: ${cause}`, { cause });
    this.step = step;
  }
}

// The module's loader passes on the error that stopped it, or its own abort
// with that error's text: a compile error, a failed fetch (worded by the
// loader or by the engine: "Failed to fetch", "NetworkError when attempting
// to fetch resource.", "Load failed"), else a failure to start.
function failedStep(error) {
  const text = String(error);
  if (error instanceof WebAssembly.CompileError || /CompileError/.test(text)) return 'compiled';
  if (/fetch|load failed|network/i.test(text)) return 'fetched';
  return 'started';
}

export async function loadCore() {
  // Imported here, not above, so that a glue script that cannot be fetched
  // is a failure this function reports rather than one that stops the page.
  const { default: createZarvinCore } = await import('./zarvin-core.js').catch((error) => {
    throw new CoreFailure('fetched', error);
  });
  const core = await createZarvinCore().catch((error) => {
    throw new CoreFailure(failedStep(error), error);
  });

  // Texts cross as UTF-8 with their lengths, so any character survives.
  const text = (index) => {
    const start = core._zarvin_text(index);
    return decoder.decode(core.HEAPU8.subarray(start, start + core._zarvin_text_length(index)));
  };
  const setInput = (index, value) => {
    const bytes = encoder.encode(value);
    const pointer = core._malloc(bytes.length + 1);
    try {
      core.HEAPU8.set(bytes, pointer);
      core._zarvin_set_input(index, pointer, bytes.length);
    } finally {
      core._free(pointer);
    }
  };

  // The roles of the page's controls, from the layout the module was built
  // with: the typed fields in the order Accept takes them, and the controls
  // its result texts go to.
  core._zarvin_roles();
  const [inputRoles, resultRoles] = [text(0).split(' '), text(1).split(' ')];

  return {
    inputRoles,

    // One press of Accept with the texts of the inputRoles' fields:
    // { results: {role: text} } with each text under the role of the control
    // it goes to, or { error: {text, quote: {start, length} | null} } with
    // the box's text and where the typed text stands in it (UTF-16 units),
    // or null when the index names no class.
    accept(classIndex, texts) {
      texts.forEach((value, i) => setInput(i, value));
      const status = core._zarvin_accept(classIndex);
      if (status === 1) {
        return { results: Object.fromEntries(resultRoles.map((role, i) => [role, text(i)])) };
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
  };
}
