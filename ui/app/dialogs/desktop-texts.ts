// The settings texts that name the desktop the program runs on. The page is the same on every desktop; the
// web view tells which one it is in (its user agent names the system).
export interface DesktopTexts {
  heading: string;
  autostartLabel: string;
  closeToTrayHint: string;
}

export const WINDOWS_TEXTS: DesktopTexts = {
  heading: 'Windows',
  autostartLabel: 'Lancer Velmora au démarrage de Windows',
  closeToTrayHint:
    "La croix masque la fenêtre au lieu de quitter. Quitter : clic droit sur l'icône Velmora près de l'horloge.",
};

export const LINUX_TEXTS: DesktopTexts = {
  heading: 'Bureau',
  autostartLabel: "Lancer Velmora à l'ouverture de session",
  closeToTrayHint:
    "La croix masque la fenêtre au lieu de quitter. Quitter : menu de l'icône Velmora dans la zone de notification.",
};

// Shown under the close-to-tray switch when the desktop has no notification area.
export const NO_TRAY_HINT = 'Aucune zone de notification sur ce bureau : la croix réduit la fenêtre.';

export function desktopTexts(userAgent: string = globalThis.navigator?.userAgent ?? ''): DesktopTexts {
  return /\bWindows\b/.test(userAgent) ? WINDOWS_TEXTS : LINUX_TEXTS;
}
