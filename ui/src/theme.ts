// The look of the program: the brown-and-gold ramp, fonts and component defaults.
import { createTheme, type MantineColorsTuple } from '@mantine/core';

const calvara: MantineColorsTuple = [
  '#fbf5ea',
  '#f3e6c4',
  '#e6cc93',
  '#d8b15f',
  '#c9a25e',
  '#a9813f',
  '#8a6531',
  '#6b3e1e',
  '#52301a',
  '#3d1c06',
];

/** The height of the main window's header; the notifications stand just below it. */
export const HEADER_HEIGHT = 60;

export const theme = createTheme({
  colors: { calvara },
  primaryColor: 'calvara',
  primaryShade: 7,
  fontFamily: 'Inter, Segoe UI, Arial, sans-serif',
  headings: { fontFamily: 'Georgia, "Times New Roman", serif' },
  components: {
    // Mantine sets 5dvh inline, which Chromium 102 ignores.
    Modal: { defaultProps: { yOffset: '5vh' } },
    // Closed dropdowns keep their options in the page by default: in a table of choices that is
    // thousands of hidden elements drawn again on every change.
    Combobox: { defaultProps: { keepMounted: false } },
    // Badges carry the program's texts as written ("Sem conflitos", "0.65 s"), not in capitals.
    Badge: { styles: { root: { textTransform: 'none' } } },
  },
});
