// Lint of the UI (the ctest entry ui_lint). Besides the usual rules for TypeScript and React
// hooks it holds the layers apart: only src/bridge talks to the core and to the shell, and each
// folder imports only the folders below it:
//   frame → pages, board, export → controls → bridge
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// Outside src/bridge: the core's glue and the bridge's own modules are reached through the
// bridge's index only.
const throughBridge = [
  { group: ['@core', '@core/*'], message: 'Only src/bridge talks to the core.' },
  { group: ['**/bridge/*'], message: 'Import from src/bridge itself, not from its modules.' },
];

const notFrom = (message, ...folders) => ({
  group: folders.flatMap((f) => [`**/${f}`, `**/${f}/*`]),
  message,
});

const importRules = (...patterns) => ({
  'no-restricted-imports': ['error', { patterns: patterns.flat() }],
});

export default tseslint.config(
  // Vite writes and removes a bundled copy of its config beside it while a test runs.
  { ignores: ['dist/**', 'node_modules/**', '*.timestamp-*.mjs'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  reactHooks.configs['recommended-latest'],
  {
    rules: {
      // A prop taken out of the rest passed on is not unused.
      '@typescript-eslint/no-unused-vars': ['error', { ignoreRestSiblings: true }],
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    ignores: ['src/bridge/**'],
    rules: {
      'no-restricted-syntax': [
        'error',
        {
          selector: "MemberExpression[object.name='window'][property.name=/^(qt|QWebChannel)$/]",
          message: 'Only src/bridge talks to the shell.',
        },
      ],
      ...importRules(throughBridge),
    },
  },
  {
    files: ['src/bridge/**'],
    rules: importRules(
      notFrom('The bridge knows no component.', 'controls', 'pages', 'board', 'export', 'frame'),
      { group: ['@mantine/*', '@tabler/*'], message: 'The bridge draws nothing.' },
    ),
  },
  {
    files: ['src/controls/**'],
    rules: importRules(
      throughBridge,
      notFrom(
        'The controls serve every page and import none.',
        'pages',
        'board',
        'export',
        'frame',
      ),
    ),
  },
  {
    files: ['src/pages/**'],
    rules: importRules(
      throughBridge,
      notFrom('What pages share lives in src/controls.', 'board', 'export', 'frame'),
    ),
  },
  {
    files: ['src/board/**'],
    rules: importRules(
      throughBridge,
      notFrom(
        'What the board shares with pages lives in src/controls.',
        'pages',
        'export',
        'frame',
      ),
    ),
  },
  {
    files: ['src/export/**'],
    rules: importRules(
      throughBridge,
      notFrom('What the printing page shares lives in src/controls.', 'pages', 'board', 'frame'),
    ),
  },
);
