// Reads a class file of the pattern pack and has the host translate it (run with --pack examples/pack).
var fs = require('fs');
var name = fs.join('java/lang', 'Sample.class');
var fd = fs.openSync(name, 'r');
kova_report('read-class.open', String(fd), String(fs.existsSync(name)), String(fs.fileLengthSync(name)));
var content = fs.readSync(fd, 0, 4096, 0);
kova_report('read-class.content', content);
var bytes = [];
for (var i = 0; i < content.length; ++i)
  bytes.push(content.charCodeAt(i));
eval(kova_class2js('java.lang.Sample', bytes));
