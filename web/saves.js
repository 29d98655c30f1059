// MIRDU.SAV as the browser keeps it. The game's file is a device whose every
// read and write goes to the page's local storage, so the page holds no copy
// of its own: a tab reads what is stored now, and a save changes only the
// slot it saves.
//
// Each slot's 46-byte record is kept under a key of its own,
// frostopia2/MIRDU.SAV/N, as base64 and a checksum, so that a damaged value
// costs only its slot. A slot without such a key reads from the whole file
// that earlier pages kept (frostopia2/MIRDU.SAV, base64), which is read and
// never written.
Module.saveFile = (function () {
  'use strict';
  const kSlots = 9, kRecordLength = 46, kSpacing = 64, kFirstRecord = 1;
  const kWholeFileKey = 'frostopia2/MIRDU.SAV';
  const slotKey = (slot) => kWholeFileKey + '/' + slot;
  const recordOffset = (slot) => kFirstRecord + kSpacing * (slot - 1);
  const kDevice = 60 << 8; // a device number of the page's own
  const kErrnoIo = 29, kErrnoNoSpace = 51; // as the game's libc numbers them
  const kAlphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

  // The page's storage, or null where the browser keeps none for it.
  function storage() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  }
  function storedText(key) {
    try {
      const kept = storage();
      return kept ? kept.getItem(key) : null;
    } catch (e) {
      return null;
    }
  }

  // FNV-1a over the bytes, as 8 hex digits.
  function checksum(bytes) {
    let hash = 0x811c9dc5;
    for (const b of bytes) hash = Math.imul(hash ^ b, 0x01000193) >>> 0;
    return hash.toString(16).padStart(8, '0');
  }
  function encodeRecord(record) {
    return btoa(String.fromCharCode(...record)) + ':' + checksum(record);
  }
  // The record a slot key holds, or null when it is damaged.
  function decodeRecord(text) {
    const found = /^([A-Za-z0-9+\/=]+):([0-9a-f]{8})$/.exec(text);
    if (!found) return null;
    let bytes;
    try {
      bytes = Uint8Array.from(atob(found[1]), (c) => c.charCodeAt(0));
    } catch (e) {
      return null;
    }
    return bytes.length === kRecordLength && checksum(bytes) === found[2] ? bytes : null;
  }

  // The whole file of earlier pages. Base64 is decoded group by group, so a
  // damaged character harms only the bytes it stands for; a record holding
  // such bytes reads as never written.
  function wholeFile() {
    const text = (storedText(kWholeFileKey) || '').replace(/[\s=]+$/, '');
    const bytes = new Uint8Array(Math.floor((text.length * 3) / 4));
    const damaged = new Set();
    for (let group = 0; group * 4 < text.length; ++group) {
      let bits = 0, bad = false;
      for (let i = 0; i < 4; ++i) {
        const value = kAlphabet.indexOf(text.charAt(group * 4 + i));
        if (value < 0 && group * 4 + i < text.length) bad = true;
        bits = (bits << 6) | Math.max(value, 0);
      }
      for (let i = 0; i < 3; ++i) {
        const at = group * 3 + i;
        if (at >= bytes.length) break;
        bytes[at] = (bits >> (16 - 8 * i)) & 0xff;
        if (bad) damaged.add(at);
      }
    }
    for (const at of damaged) {
      const slot = Math.floor((at - kFirstRecord) / kSpacing) + 1;
      const start = recordOffset(slot);
      if (at >= start && at < start + kRecordLength) bytes.fill(0, start, start + kRecordLength);
    }
    return bytes;
  }

  // The file as it is stored now: the whole file of earlier pages with each
  // slot's own record over it (zero bytes for a damaged one).
  function fileNow() {
    const base = wholeFile();
    const records = [];
    let size = base.length;
    for (let slot = 1; slot <= kSlots; ++slot) {
      const text = storedText(slotKey(slot));
      if (text === null) continue;
      records.push({ slot, bytes: decodeRecord(text) || new Uint8Array(kRecordLength) });
      size = Math.max(size, recordOffset(slot) + kRecordLength);
    }
    const bytes = new Uint8Array(size);
    bytes.set(base);
    for (const record of records) bytes.set(record.bytes, recordOffset(record.slot));
    return bytes;
  }

  function showRefusal() {
    const note = document.getElementById('storage-note');
    note.textContent = 'The browser did not keep this save: its storage for this page is full ' +
      'or switched off. The saves it kept before are still there.';
    note.hidden = false;
  }

  // A write lies within one slot's record (the game writes whole records):
  // that record as stored now, changed by the write, is stored under the
  // slot's key. A refused write changes nothing and is the disk's being full.
  function write(source, length, position) {
    const slot = Math.floor((position - kFirstRecord) / kSpacing) + 1;
    const start = recordOffset(slot);
    if (slot < 1 || slot > kSlots || position + length > start + kRecordLength) {
      throw new FS.ErrnoError(kErrnoIo);
    }
    const record = fileNow().slice(start, start + kRecordLength);
    const padded = new Uint8Array(kRecordLength);
    padded.set(record);
    for (let i = 0; i < length; ++i) padded[position - start + i] = source[i] & 0xff;
    try {
      storage().setItem(slotKey(slot), encodeRecord(padded));
    } catch (e) {
      showRefusal();
      throw new FS.ErrnoError(kErrnoNoSpace);
    }
  }

  // Puts the device at `path` (the game's MIRDU.SAV), in place of any file there.
  function mount(path) {
    FS.registerDevice(kDevice, {
      read: (stream, buffer, offset, length, position) => {
        const bytes = fileNow();
        const count = Math.max(0, Math.min(length, bytes.length - position));
        for (let i = 0; i < count; ++i) buffer[offset + i] = bytes[position + i];
        return count;
      },
      write: (stream, buffer, offset, length, position) => {
        write(buffer.subarray(offset, offset + length), length, position);
        return length;
      },
    });
    try {
      FS.unlink(path);
    } catch (e) {
      // nothing there
    }
    FS.mkdev(path, kDevice);
  }

  return { mount };
})();
