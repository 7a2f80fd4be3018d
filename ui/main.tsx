import { render } from 'preact';
import './style.css';

// Placeholder page until the application root lands.
render(<p class="boot">Velmora</p>, document.getElementById('root')!);
