import { engineSuite } from './engine-suite.mjs';

engineSuite('firefox');
