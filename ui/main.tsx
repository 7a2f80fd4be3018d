// The page's entry point.
import { render } from 'preact';
import { boot } from './core/boot';
import { App } from './views/app';
import { showLoadFailure } from './views/load-failure';
import './style.css';

// Load the document, then draw the application into #root (a failure page is shown instead when the
// stored document cannot be read).
void boot((container) => render(<App />, container), showLoadFailure);
