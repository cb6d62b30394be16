#!/usr/bin/env node
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the program's pictures into resources/artwork/.
//
// Most pictures are Noto Emoji icons (Apache-2.0, Google) taken from the npm
// package @iconify-json/noto; a few are composed from several Noto icons plus
// small drawings of our own, and a few are entirely our own drawings. The
// table PICTURES below names, for every file, where each part comes from.
//
// Usage (Node 20, nothing else beyond the npm package):
//   npm install --prefix /tmp/noto @iconify-json/noto@1.2.9
//   node scripts/artwork/extract-noto.mjs /tmp/noto/node_modules/@iconify-json/noto
//
// The files are written with plain shapes, paths and linear/radial gradients
// only: Qt's SVG renderer mishandles <clipPath> with <use> and ignores masks
// and filters, so any icon that needs them is refused.

import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const EXPECTED_VERSION = '1.2.9';

const packageDir = resolve(process.argv[2] ?? '/tmp/noto/node_modules/@iconify-json/noto');
const outDir = resolve(dirname(fileURLToPath(import.meta.url)), '../../resources/artwork');

const packageJson = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8'));
const iconSet = JSON.parse(readFileSync(join(packageDir, 'icons.json'), 'utf8'));
if (packageJson.version !== EXPECTED_VERSION) {
    console.warn(`warning: ${packageJson.name} is ${packageJson.version}, the pictures were made from ${EXPECTED_VERSION}`);
}
const source = `${packageJson.name} ${packageJson.version}`;

// The inner markup of a Noto icon, drawn in a 128 x 128 box.
function notoBody(name) {
    let icon = iconSet.icons[name];
    if (!icon && iconSet.aliases?.[name]) {
        icon = iconSet.icons[iconSet.aliases[name].parent];
    }
    if (!icon) {
        throw new Error(`no Noto icon called ${name}`);
    }
    const width = icon.width ?? iconSet.width ?? 16;
    const height = icon.height ?? iconSet.height ?? 16;
    if (width !== 128 || height !== 128 || icon.left || icon.top) {
        throw new Error(`${name}: expected a 128 x 128 box, found ${width} x ${height}`);
    }
    if (/<use|clipPath|<mask|<filter|<image|xlink:href/.test(icon.body)) {
        throw new Error(`${name}: uses features that Qt's SVG renderer draws wrongly`);
    }
    return icon.body;
}

// The Noto icons used by the picture being written, for its credit line.
const usedIcons = new Set();

// A Noto icon as a group, optionally moved/scaled and with some colours swapped.
function noto(name, { transform, recolour } = {}) {
    let body = notoBody(name);
    usedIcons.add(name);
    for (const [from, to] of Object.entries(recolour ?? {})) {
        body = body.replaceAll(`fill="${from}"`, `fill="${to}"`);
    }
    return transform ? `<g transform="${transform}">${body}</g>` : body;
}

// The outline of the Noto star (its first path), for the icon's border.
function firstPathData(name) {
    usedIcons.add(name);
    const match = /<path[^>]*\sd="([^"]+)"/.exec(notoBody(name));
    if (!match) {
        throw new Error(`${name}: no path found`);
    }
    return match[1];
}

// Round glasses of our own, for the snake: two lenses along the line between
// its eyes, a bridge and one temple running back along the head.
const snakeGlasses = [
    '<g transform="translate(46.35 18.25) rotate(44)" stroke="#263238" stroke-width="1.7" stroke-linecap="round">',
    '<circle cx="-8.2" r="5.6" fill="#e3f2fd" fill-opacity=".35"/>',
    '<circle cx="8.2" r="5.6" fill="#e3f2fd" fill-opacity=".35"/>',
    '<path d="M-2.7-.6Q0-2.6 2.7-.6" fill="none"/>',
    '</g>',
    '<path d="M57.4 23.1L71 19.6" stroke="#263238" stroke-width="1.7" stroke-linecap="round" fill="none"/>',
    '<path d="M37 10.2a4.2 4.2 0 0 1 4.4-1.3M48.9 21.3a4.2 4.2 0 0 1 4.4-1.3" stroke="#fff" stroke-width=".9" stroke-linecap="round" fill="none" opacity=".8"/>',
].join('');

// A friendly face of our own for the program's star: eyes, cheeks and a smile.
const starFace = [
    '<ellipse cx="40" cy="77" rx="7" ry="4.5" fill="#ff8a65" opacity=".55"/>',
    '<ellipse cx="88" cy="77" rx="7" ry="4.5" fill="#ff8a65" opacity=".55"/>',
    '<ellipse cx="51" cy="61" rx="6" ry="8.5" fill="#3e2723"/>',
    '<ellipse cx="77" cy="61" rx="6" ry="8.5" fill="#3e2723"/>',
    '<circle cx="52.8" cy="57.6" r="2" fill="#fff"/>',
    '<circle cx="78.8" cy="57.6" r="2" fill="#fff"/>',
    '<path d="M47 79Q64 96 81 79" fill="none" stroke="#3e2723" stroke-width="6.5" stroke-linecap="round"/>',
].join('');

// Our own blue disc behind the Noto question mark of the info button.
const blueDisc = [
    '<circle cx="64" cy="64" r="61" fill="#0d47a1"/>',
    '<circle cx="64" cy="64" r="56" fill="#1e88e5"/>',
    '<path d="M22 52A44 44 0 0 1 76 12a50 50 0 0 0-54 40" fill="#fff" opacity=".35"/>',
].join('');

// Our own open door with a green arrow going in (colours of the Noto door).
const openDoor = [
    // Door frame and the dark room behind it.
    '<path d="M50 4h68v121H50z" fill="#874d36"/>',
    '<path d="M56 10h56v115H56z" fill="#263238"/>',
    '<path d="M56 104h56v21H56z" fill="#37474f"/>',
    // The door leaf, swung open towards us on its hinges at the left of the frame.
    '<path d="M56 10L24 2v125l32-3z" fill="#b06542"/>',
    '<path d="M24 2l-5 2v121l5 2z" fill="#874d36"/>',
    '<path d="M50 18L30 13.5v42L50 56zM50 70L30 70v42l20-1.5z" fill="#874d36"/>',
    '<path d="M48 21L32 17.3v36.4L48 54zM48 72.2L32 72.1v37.6l16-1.3z" fill="#c87d5e"/>',
    '<circle cx="29" cy="66" r="4" fill="#bdbdbd" stroke="#874d36" stroke-width="1.2"/>',
    // The arrow: a white rim first, then the green body over it.
    '<path d="M10 55h62V40l32 24-32 24V73H10z" fill="#fff" stroke="#fff" stroke-width="8" stroke-linejoin="round"/>',
    '<path d="M10 55h62V40l32 24-32 24V73H10z" fill="#43a047"/>',
    '<path d="M12 57h60" stroke="#a5d6a7" stroke-width="3" stroke-linecap="round"/>',
].join('');

// Our own tall red exclamation mark for the go button, in the Noto style.
const exclamation = [
    '<path d="M6 13Q6 4 15 4h10q9 0 9 9l-5 85q-.5 7-7 7h-4q-6.5 0-7-7z" fill="#c33"/>',
    '<path d="M6 13Q6 4 15 4h8q7.5 0 7.5 9l-4.6 85q-.4 7-5.9 7h-3q-6.5 0-7-7z" fill="#f44336"/>',
    '<path d="M12.5 14l2.2 50" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity=".3"/>',
    '<circle cx="20" cy="129" r="15" fill="#c33"/>',
    '<circle cx="18.4" cy="129" r="13" fill="#f44336"/>',
    '<path d="M11 125.5q2.5-5 8-6" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" opacity=".3"/>',
].join('');

// Every picture: file name, its natural size in pixels, its viewBox, where it
// comes from, and its markup.
const PICTURES = [
    {
        file: 'icona.svg',
        size: [256, 256],
        origin: 'Noto "star" with a face and a darker rim of our own',
        markup: () =>
            `<path d="${firstPathData('star')}" fill="none" stroke="#f29900" stroke-width="5" stroke-linejoin="round"/>` +
            noto('star') +
            starFace,
    },
    { file: 'tartaruga.svg', size: [208, 208], origin: 'Noto "turtle"', markup: () => noto('turtle') },
    { file: 'coccinella.svg', size: [208, 208], origin: 'Noto "lady-beetle"', markup: () => noto('lady-beetle') },
    { file: 'riccio.svg', size: [208, 208], origin: 'Noto "hedgehog"', markup: () => noto('hedgehog') },
    { file: 'foca.svg', size: [208, 208], origin: 'Noto "seal"', markup: () => noto('seal') },
    {
        file: 'serpente.svg',
        size: [208, 208],
        origin: 'Noto "snake" wearing round glasses of our own',
        markup: () => noto('snake') + snakeGlasses,
    },
    {
        file: 'insetto.svg',
        size: [208, 208],
        origin: 'Noto "fly" with its grey body recoloured green',
        markup: () =>
            noto('fly', { recolour: { '#5e6366': '#2e7d32', '#868686': '#66bb6a', '#858585': '#388e3c' } }),
    },
    {
        // Narrow, because the operations window shows this range's picture in a
        // box only 145 pixels wide.
        file: 'cane.svg',
        size: [144, 194],
        viewBox: [0, 0, 128, 172],
        origin: 'Noto "dog-face" over the shirt of Noto "necktie" (tie made red), wearing Noto "glasses"',
        markup: () =>
            noto('necktie', {
                transform: 'translate(12.8 72) scale(.8)',
                recolour: { '#ffe077': '#e53935', '#eaa813': '#b71c1c' },
            }) +
            noto('dog-face') +
            noto('glasses', { transform: 'translate(63.7 70.8) scale(.7) translate(-64 -64)' }),
    },
    // Shown in a box 173 pixels wide.
    { file: 'puzzola.svg', size: [172, 172], origin: 'Noto "skunk"', markup: () => noto('skunk') },
    { file: 'castoro.svg', size: [208, 208], origin: 'Noto "beaver"', markup: () => noto('beaver') },
    {
        file: 'vai.svg',
        size: [40, 150],
        viewBox: [0, 0, 40, 150],
        origin: 'A red exclamation mark',
        markup: () => exclamation,
    },
    {
        file: 'info.svg',
        size: [40, 40],
        origin: 'Noto "white-question-mark" (whitened) on a blue disc of our own',
        markup: () =>
            blueDisc +
            noto('white-question-mark', {
                transform: 'translate(64 64) scale(.68) translate(-61 -64)',
                recolour: { '#e0e0e0': '#fff', '#bdbdbd': '#bbdefb' },
            }),
    },
    { file: 'esci.svg', size: [40, 40], origin: 'An open door with an arrow going in, in the colours of the Noto door', markup: () => openDoor },
    { file: 'stampa.svg', size: [40, 40], origin: 'Noto "printer"', markup: () => noto('printer') },
    {
        file: 'ok.svg',
        size: [40, 40],
        origin: 'Noto "printer" with a small Noto "check-mark-button"',
        markup: () => noto('printer') + noto('check-mark-button', { transform: 'translate(62 62) scale(.5)' }),
    },
    { file: 'annulla.svg', size: [40, 40], origin: 'Noto "cross-mark"', markup: () => noto('cross-mark') },
];

mkdirSync(outDir, { recursive: true });
for (const picture of PICTURES) {
    const [width, height] = picture.size;
    const viewBox = (picture.viewBox ?? [0, 0, 128, 128]).join(' ');
    usedIcons.clear();
    const markup = picture.markup();
    const credit = usedIcons.size > 0
        ? `${picture.origin}. Noto Emoji by Google, Apache-2.0, from ${source}.`
        : `${picture.origin}. Numerello's own drawing.`;
    const svg =
        `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="${viewBox}">` +
        `<!-- ${credit} -->\n${markup}\n</svg>\n`;
    writeFileSync(join(outDir, picture.file), svg);
    console.log(`${picture.file.padEnd(16)} ${picture.origin}`);
}
