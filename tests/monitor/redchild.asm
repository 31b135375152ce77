; redchild.asm: REDCHILD.COM copies its standard input to its standard output in upper
; case, BLOCK bytes a read, until a read returns nothing. Both are files that REDIR.COM
; forced onto handles 0 and 1, so its report goes to handle 8 instead, where REDIR.COM
; keeps its own standard output (FACTS.TXT) meanwhile.
%include "testprog.inc"

BLOCK           equ 600                 ; two sectors a read
KEPT_OUTPUT     equ 8

main:
.read:
        mov ah, 3Fh
        xor bx, bx
        mov cx, BLOCK
        mov dx, data
        int 21h
        jc .done
        or ax, ax
        jz .done
        mov cx, ax
        mov si, data
.letter:
        mov al, [si]
        cmp al, 'a'
        jb .next
        cmp al, 'z'
        ja .next
        sub al, 'a' - 'A'
        mov [si], al
.next:
        inc si
        loop .letter
        mov cx, si
        mov dx, data
        sub cx, dx                      ; the bytes read
        mov ah, 40h
        mov bx, 1
        int 21h
        jmp .read
.done:
        mov si, tag
        call report_psp
        mov cx, [report_end]
        mov dx, report
        sub cx, dx
        mov bx, KEPT_OUTPUT
        mov ah, 40h
        int 21h
        mov ax, 4C00h
        int 21h

tag             db "REDCHILD", 0
data:
