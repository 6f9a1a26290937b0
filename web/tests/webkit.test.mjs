import { engineSuite } from './engine-suite.mjs';

// WebKitGTK draws into a display even when driven: run this under xvfb-run.
engineSuite('webkit');
