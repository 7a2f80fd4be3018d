// Files imported as their text (`?raw`), as Vite bundles them.
declare module '*?raw' {
  const text: string;
  export default text;
}
