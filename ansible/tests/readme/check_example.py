# -*- coding: utf-8 -*-
# The README's example playbook is one Ansible takes: its YAML block, checked
# by ansible-playbook --syntax-check (which also resolves every module name)
# against an inventory with the group it names.
#   check_example.py README.md

import os
import re
import subprocess
import sys
import tempfile


def example(readme):
    with open(readme, encoding='utf-8') as source:
        text = source.read()
    section = text[text.index('## Many machines'):]
    return re.search(r'```yaml\n(.*?)```', section, re.S).group(1)


def main():
    with tempfile.TemporaryDirectory() as folder:
        playbook = os.path.join(folder, 'example.yml')
        with open(playbook, 'w', encoding='utf-8') as out:
            out.write(example(sys.argv[1]))
        inventory = os.path.join(folder, 'hosts.ini')
        with open(inventory, 'w', encoding='utf-8') as out:
            out.write('[lab]\nlab1 lab_host_number=11\n')
        return subprocess.call(['ansible-playbook', '--syntax-check', '-i', inventory, playbook])


if __name__ == '__main__':
    sys.exit(main())
