// What the window must show after Accept, from the native core (the oracle
// program accept_cli, built in the web build tree): the typed texts stay as
// typed, and ЖС, МЭ, Доступно and the summary hold the core's texts.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const classNames = ['Воин', 'Маг', 'Оборотень', 'Друид', 'Жрец', 'Лучник'];

function oracle() {
  const program = resolve(process.env.ACCEPT_CLI ?? join(here, '..', '..', 'build-web', 'web', 'accept_cli'));
  if (!existsSync(program)) throw new Error(`no native oracle at ${program}: build the web tree or set ACCEPT_CLI`);
  return program;
}

// cases: { classIndex, texts: [level, endurance, strength, intellect, agility] }.
// Returns, per case, what readWindow() must read, or the error box's text.
export function referenceResults(cases) {
  const input = cases.map((c) => [c.classIndex, ...c.texts].join('\n')).join('\n') + '\n';
  const answers = execFileSync(oracle(), { input, encoding: 'utf8' }).trim().split('\n').map((l) => JSON.parse(l));
  return answers.map((answer, i) => {
    if (answer.error) return { error: answer.error.text };
    const { classIndex, texts } = cases[i];
    const [sEdit1, sEdit2, sEdit3, sEdit4, sEdit5] = texts;
    const r = answer.results;
    return {
      classIndex,
      className: classNames[classIndex],
      fields: { sEdit1, sEdit2, sEdit3, sEdit4, sEdit5, sEdit6: r.lifeForce, sEdit7: r.magicEnergy, sEdit8: r.freePoints },
      summary: r.summary,
    };
  });
}
