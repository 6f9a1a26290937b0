import { upgradeSuite } from './upgrade-suite.mjs';

upgradeSuite('firefox');
