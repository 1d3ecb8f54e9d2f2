// Chromium driven over --remote-debugging-pipe: DevTools protocol messages are JSON, each ended by a
// NUL byte, written to the browser's file descriptor 3 and read from its descriptor 4. Used by the page
// check and by the browser's frame-cost benchmark.
import { spawn } from 'node:child_process';
import fs from 'node:fs';

export class DevToolsPipe {
  // Starts `command` with `args` (Chromium itself, or a program that runs it in place), its output in
  // `logFile`. `label` starts every protocol error's message, to tell browsers apart.
  constructor(command, args, logFile, label = '') {
    const log = fs.openSync(logFile, 'w');
    this.process = spawn(command, args, { stdio: ['ignore', log, log, 'pipe', 'pipe'] });
    this.exited = new Promise((resolve) => this.process.on('exit', resolve));
    this.label = label;
    this.nextId = 1;
    this.pending = new Map();
    // Called with every message that is not an answer (the protocol's events).
    this.listeners = [];
    let buffered = Buffer.alloc(0);
    this.process.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        this.receive(JSON.parse(buffered.subarray(0, end).toString('utf8')));
        buffered = buffered.subarray(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) {
        waiting.reject(new Error(`${this.label}${waiting.method}: ${message.error.message}`));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    for (const listener of this.listeners) {
      listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) {
      message.sessionId = sessionId;
    }
    this.process.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // Asks the browser to close, and ends it if it has not within five seconds.
  async close() {
    this.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this.process.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
  }
}
