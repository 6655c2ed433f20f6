// SPDX-License-Identifier: GPL-2.0-or-later
// Prints the logical structure that pdf.js (npm pdfjs-dist) gives for each
// page with getStructTree, as poppler's `pdfinfo -struct-text` does: one
// line per element (its role) and per run of marked content (its text in
// quotes, blanks around it trimmed), indented two blanks per level. The root
// of each page's tree is left out and its document element printed once. Failures print
// "error: ..." and exit 4.
//
//   node struct_text.mjs MODULE FILE
import fs from "node:fs";

const [modulePath, file] = process.argv.slice(2);
const { getDocument } = await import(modulePath);

try {
  const data = new Uint8Array(fs.readFileSync(file));
  const document = await getDocument({ data, verbosity: 0, isEvalSupported: false }).promise;
  const lines = [];
  let documentShown = false;
  for (let number = 1; number <= document.numPages; ++number) {
    const page = await document.getPage(number);
    const content = await page.getTextContent({ includeMarkedContent: true });
    const texts = new Map();
    const open = [];
    for (const item of content.items) {
      if (item.type === "beginMarkedContentProps" || item.type === "beginMarkedContent") open.push(item.id);
      else if (item.type === "endMarkedContent") open.pop();
      else if (open.length && open[open.length - 1]) {
        const id = open[open.length - 1];
        texts.set(id, (texts.get(id) || "") + item.str);
      }
    }
    const walk = (node, depth) => {
      if (node.type === "content") {
        lines.push(" ".repeat(2 * depth) + JSON.stringify((texts.get(node.id) || "").trim()));
        return;
      }
      if (node.type) return; // annotations and objects
      let childDepth = depth + 1;
      if (node.role === "Document" && depth === 0) {
        if (!documentShown) lines.push("Document");
        documentShown = true;
      } else {
        lines.push(" ".repeat(2 * depth) + node.role);
      }
      for (const child of node.children || []) walk(child, childDepth);
    };
    const tree = await page.getStructTree();
    for (const child of (tree && tree.children) || []) walk(child, 0);
  }
  console.log(lines.join("\n"));
  await document.destroy();
} catch (error) {
  console.log("error: " + (error && error.message));
  process.exit(4);
}
