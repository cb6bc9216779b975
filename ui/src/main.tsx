import React, { type CSSProperties } from 'react';
import ReactDOM from 'react-dom/client';
import { MantineProvider } from '@mantine/core';
import { Notifications } from '@mantine/notifications';
import '@mantine/core/styles.css';
import '@mantine/notifications/styles.css';
import './notifications.css';
import { HEADER_HEIGHT, theme } from './theme';
import { App } from './App';

ReactDOM.createRoot(document.getElementById('root')!).render(
  <React.StrictMode>
    <MantineProvider theme={theme}>
      {/* At the top right, where the eye looks, below the header so that they cover neither
          "Gravar" nor undo; wide enough for a path or a reason on two or three lines. */}
      <Notifications
        position="top-right"
        containerWidth={380}
        limit={3}
        className="calvara-notifications"
        style={{ '--calvara-header-height': `${HEADER_HEIGHT}px` } as CSSProperties}
      />
      <App />
    </MantineProvider>
  </React.StrictMode>,
);
