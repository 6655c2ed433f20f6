// SPDX-License-Identifier: GPL-2.0-or-later
// Opens a PDF with pdf.js (npm pdfjs-dist) the way a viewer does and prints
// what a reader sees: "ok", then every page's text, the outline titles and
// the annotations' contents, one per line with a prefix ("text: ",
// "outline: ", "note: "). A refused password prints "password" and exits 3,
// any other failure "error: ..." and exits 4.
//
//   node read_pdf.mjs MODULE FILE typed TEXT   the password as typed (UTF-8 text)
//   node read_pdf.mjs MODULE FILE bytes HEX    the password as raw bytes, in hex
//   node read_pdf.mjs MODULE FILE none -       no password
import fs from "node:fs";

const [modulePath, file, mode, given] = process.argv.slice(2);
const { getDocument } = await import(modulePath);

let password;
if (mode === "typed") password = given;
if (mode === "bytes") password = Buffer.from(given, "hex").toString("latin1");

try {
  const data = new Uint8Array(fs.readFileSync(file));
  const document = await getDocument({ data, password, verbosity: 0, isEvalSupported: false }).promise;
  const lines = ["ok"];
  for (let number = 1; number <= document.numPages; ++number) {
    const page = await document.getPage(number);
    const content = await page.getTextContent();
    lines.push("text: " + content.items.map((item) => item.str).join(""));
    for (const annotation of await page.getAnnotations())
      if (annotation.contentsObj && annotation.contentsObj.str) lines.push("note: " + annotation.contentsObj.str);
  }
  const walk = (items) => {
    for (const item of items || []) {
      lines.push("outline: " + item.title);
      walk(item.items);
    }
  };
  walk(await document.getOutline());
  console.log(lines.join("\n"));
  await document.destroy();
} catch (error) {
  if (error && error.name === "PasswordException") {
    console.log("password");
    process.exit(3);
  }
  console.log("error: " + (error && error.message));
  process.exit(4);
}
