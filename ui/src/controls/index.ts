export { PageHeader } from './PageHeader';
export { ScrollFrame, frameMaxHeight } from './ScrollFrame';
export { RecordRows, RecordTable, type Heading } from './RecordTable';
export { TextCell } from './TextCell';
export { NumberCell } from './NumberCell';
export { ColorCell } from './ColorCell';
export { ChoiceCell } from './ChoiceCell';
export { confirmQuestion, edit, notify, notifyFailure, type Notice } from './feedback';
export type { PageProps } from './page';
