export { PageHeader } from './PageHeader';
export { ScrollFrame, frameMaxHeight } from './ScrollFrame';
export { TextCell } from './TextCell';
export { NumberCell } from './NumberCell';
export { ColorCell } from './ColorCell';
export { confirmQuestion, notifyFailure, edit } from './feedback';
export { ChoiceCell } from './ChoiceCell';
export { WindowedRows } from './WindowedRows';
