// Type-checks TypeScript text written by a test against the bridge's types, as the build's tsc
// would, and gives its errors: a value the core answered, written as a literal of the type the UI
// declares for it, fails on any field that is missing, extra or of another type.
import path from 'node:path';
import ts from 'typescript';

const uiDir = path.resolve(__dirname, '..');
const options: ts.CompilerOptions = {
  target: ts.ScriptTarget.ES2021,
  module: ts.ModuleKind.ESNext,
  moduleResolution: ts.ModuleResolutionKind.Bundler,
  lib: ['lib.es2021.d.ts', 'lib.dom.d.ts'],
  strict: true,
  noEmit: true,
  skipLibCheck: true,
  types: [],
};

export interface TypeError {
  /** 1-based. */
  line: number;
  message: string;
}

/** The errors of `source`, as if it were the file ui/src/bridge/NAME.ts; empty when it checks. */
export function typeErrors(source: string, name = '__checked__'): TypeError[] {
  const file = path.join(uiDir, 'src', 'bridge', `${name}.ts`);
  const host = ts.createCompilerHost(options);
  const getSourceFile = host.getSourceFile.bind(host);
  host.getSourceFile = (fileName, languageVersion, ...rest) =>
    path.resolve(fileName) === file
      ? ts.createSourceFile(fileName, source, languageVersion)
      : getSourceFile(fileName, languageVersion, ...rest);
  const fileExists = host.fileExists.bind(host);
  host.fileExists = (fileName) => path.resolve(fileName) === file || fileExists(fileName);
  const program = ts.createProgram([file], options, host);
  const checked = program.getSourceFile(file);
  return ts.getPreEmitDiagnostics(program, checked).map((d) => ({
    line:
      checked && d.start !== undefined
        ? checked.getLineAndCharacterOfPosition(d.start).line + 1
        : 0,
    message: ts.flattenDiagnosticMessageText(d.messageText, '\n'),
  }));
}
