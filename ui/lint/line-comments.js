// One comment form in the UI: every comment is written with //, except inside JSX, where only a block
// comment can stand. The fix turns a block comment that stands on lines of its own into line comments.

// Each line of the comment's text, without the opening, closing and leading stars.
function textLines(value) {
  const lines = value
    .replace(/^\*/, '')
    .split('\n')
    .map((line) => line.replace(/^\s*\* ?/, '').trimEnd());
  while (lines.length > 0 && lines[0].trim() === '') lines.shift();
  while (lines.length > 0 && lines[lines.length - 1].trim() === '') lines.pop();
  return lines.map((line) => line.replace(/^\s/, ''));
}

export default {
  meta: {
    type: 'layout',
    fixable: 'code',
    schema: [],
    messages: { lineComments: 'Write comments with //.' },
  },
  create(context) {
    const source = context.sourceCode;
    return {
      Program() {
        for (const comment of source.getAllComments()) {
          if (comment.type !== 'Block') continue;
          const before = source.text.slice(0, comment.range[0]);
          const after = source.text.slice(comment.range[1]);
          if (/\{\s*$/.test(before) && /^\s*\}/.test(after)) continue; // a comment in JSX
          const lineStart = before.slice(before.lastIndexOf('\n') + 1);
          const alone = /^\s*$/.test(lineStart) && /^[^\S\n]*(\n|$)/.test(after);
          context.report({
            loc: comment.loc,
            messageId: 'lineComments',
            fix: alone
              ? (fixer) =>
                  fixer.replaceText(
                    comment,
                    textLines(comment.value)
                      .map((line) => (line === '' ? '//' : `// ${line}`))
                      .join(`\n${lineStart}`),
                  )
              : null,
          });
        }
      },
    };
  },
};
