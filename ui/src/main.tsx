import React from 'react';
import ReactDOM from 'react-dom/client';
import { MantineProvider } from '@mantine/core';
import { Notifications } from '@mantine/notifications';
import '@mantine/core/styles.css';
import '@mantine/notifications/styles.css';
import { theme } from './theme';
import { App } from './App';

ReactDOM.createRoot(document.getElementById('root')!).render(
  <React.StrictMode>
    <MantineProvider theme={theme}>
      {/* Over the empty foot of the navigation bar: at the top they covered "Gravar" and the
          pages' own actions. */}
      <Notifications position="bottom-left" containerWidth={234} limit={3} />
      <App />
    </MantineProvider>
  </React.StrictMode>,
);
