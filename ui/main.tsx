// The page's entry point.
import { render } from 'preact';
import { boot } from './core/saving/boot';
import { App } from './app/app';
import { showLoadFailure } from './app/load-failure';
import './style.css';

// Load the document, then draw the application into #root (a failure page is shown instead when the
// stored document cannot be read).
void boot((container) => render(<App />, container), showLoadFailure);
